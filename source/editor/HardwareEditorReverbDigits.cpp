#include "HardwareEditor.h"

#include "DisplayRules.h"

// The photograph shows 2300 in the four-cell display; any other decay blanks it and draws each
// cell from the band of the panel in which every cell shows that digit.
void HardwareEditor::paintReverbDigits (juce::Graphics& g)
{
    // A reverb switched off has its display dark: no cell lit.
    const bool dark = value (velmorafx::param::on2) < 0.5f;
    const auto shown = panel::reverbDigits (value (velmorafx::param::decay));
    if (shown.isEmpty() && ! dark)
        return;
    drawLayer (g, underlay, { 1450, 375, 202, 57 });
    if (dark)
        return;
    for (int i = 0; i < 4; ++i)
    {
        const int digit = shown[i] - '0';
        if (digit >= 0 && digit <= 9)
            drawLayer (g, digits[(size_t) digit], { 1488 + 32 * i, 376, 30, 56 }, { 0, 370 });
    }
}
