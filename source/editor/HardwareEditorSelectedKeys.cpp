#include "HardwareEditor.h"

#include <algorithm>

#include "DisplayRules.h"
#include "PanelDrawing.h"
#include "PanelSections.h"
#include "PanelTargets.h"

// The selected key of each row (timing mode, feel, stereo mode, character, environment) is lit on
// its face, warm like its lamp, so the choice reads at a glance and not only by the lamp above it.
// Selections change seldom: the lit faces are part of the cached base layer.
std::uint64_t HardwareEditor::litKeys() const
{
    std::uint64_t lit = 0;
    for (size_t i = 0; i < keys.size() && i < 64; ++i)
    {
        const auto& key = keys[i];
        if (key.press != panel::Key::Press::select)
            continue;
        const auto last = key.parameter == velmorafx::param::delay1Mode || key.parameter == velmorafx::param::delay2Mode ? 1 : 2;
        if ((float) std::clamp (panel::wholeNumber (value (key.parameter)), 0, last) == key.value)
            lit |= std::uint64_t { 1 } << i;
    }
    return lit;
}

void HardwareEditor::paintSelectedKeys (juce::Graphics& g, std::uint64_t lit)
{
    for (size_t i = 0; i < keys.size() && i < 64; ++i)
    {
        if (((lit >> i) & 1u) == 0)
            continue;
        const auto& key = keys[i];
        const auto face = panel::unitBox (key.x, key.y, key.width, key.height).reduced (2.5f, 2.5f);
        panel::fillRounded (g, face, 3.0f, juce::Colour (0x30f2a35e));
        g.setColour (juce::Colour (0xc0e7a477));
        g.drawRoundedRectangle (face, 3.0f, 2.0f);
    }
}
