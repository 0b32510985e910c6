#include "Lamps.h"

#include "DisplayRules.h"
#include "HardwareEditor.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"

namespace panel
{
std::array<Lamp, 8> delayLamps (float x0, float mode, float feel, float spatial)
{
    const bool sync = mode > 0.5f;
    const int f = wholeNumber (feel), s = wholeNumber (spatial);
    return { {
        { x0 - 0.42f, 1.18f, sync, true, false },
        { x0 + 0.42f, 1.18f, ! sync, false, false },
        { x0 - 0.57f, 0.78f, f == 0, true, false },
        { x0, 0.78f, f == 1, false, false },
        { x0 + 0.57f, 0.78f, f == 2, false, false },
        { x0 - 0.67f, -0.65f, s == 2, false, true },
        { x0, -0.65f, s == 0, true, true },
        { x0 + 0.67f, -0.65f, s == 1, false, true },
    } };
}

std::array<Lamp, 9> modeLamps (float driveMode, float verbMode, float doubleMode)
{
    const int d = wholeNumber (driveMode), v = wholeNumber (verbMode), m = wholeNumber (doubleMode);
    return { {
        { -4.18f, 0.35f, d == 0, false, false },
        { -3.57f, 0.35f, d == 1, true, false },
        { -2.96f, 0.35f, d == 2, false, false },
        { 2.97f, 1.38f, v <= 0, false, false },
        { 3.57f, 1.38f, v == 1, false, false },
        { 4.17f, 1.38f, v >= 2, true, false },
        { 5.35f, 1.77f, m == 0, false, false },
        { 5.95f, 1.77f, m == 1, true, false },
        { 6.55f, 1.77f, m == 2, false, false },
    } };
}
} // namespace panel

void HardwareEditor::drawLamp (juce::Graphics& g, const panel::Lamp& lamp)
{
    // An "always" lamp is treated as differing from the photograph, so it is erased and redrawn.
    led (g, lamp.x, lamp.y, lamp.lit, lamp.always ? ! lamp.lit : lamp.litInArtwork);
}

void HardwareEditor::led (juce::Graphics& g, float x, float y, bool lit, bool litInArtwork)
{
    using namespace panel;
    if (lit == litInArtwork)
        return;
    const float cx = toImageX (x), cy = toImageY (y);
    const juce::Rectangle<int> erase { juce::roundToInt (cx - 8.21839f), juce::roundToInt (cy - 2.84483f), 16, 6 };
    sprites.draw (g, { nullptr, { lampBar, erase.getX(), erase.getY() } }, lit ? 1 : 0, erase.toFloat(), [&] (juce::Graphics& canvas) {
        drawInside (canvas, underlay, erase);
        if (lit)
            fillRounded (canvas, { cx - 4.74138f, cy - 1.13793f, 9.48276f, 2.27586f }, 0.5f, colours::lamp);
    });
}
