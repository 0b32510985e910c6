#include "HardwareEditor.h"

#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"
#include "PanelSections.h"

// A module that is off gets its power switch darkened and its lit lamp covered; the photograph
// shows every module on.
void HardwareEditor::paintModulePower (juce::Graphics& g)
{
    using namespace panel;
    for (int c = 0; c < 6; ++c)
    {
        if (value (moduleOn (columnModule (c))) >= 0.5f)
            continue;
        const float x = columnX (c);
        fillRounded (g, { toImageX (x + 0.76f) - 13.908f, 324.023f, 27.816f, 37.931f }, 2.0f,
                     juce::Colours::black.withAlpha ((juce::uint8) 0x66));
        g.setColour (colours::shaded (juce::Colour (0xff2c3933), colours::offModuleKeeps)); // on its darkened faceplate
        g.fillEllipse (toImageX (x + 0.52f) - 4.0f, 338.988f, 8.0f, 8.0f);
    }
}

void HardwareEditor::paintPresetDisplay (juce::Graphics& g)
{
    drawLayer (g, underlay, { 806, 110, 588, 58 });
    const auto name = fx.presetName();
    // The program's own name stands in when the preset name is empty.
    const auto shown = name.isNotEmpty() ? name : fx.getProgramName (fx.getCurrentProgram());
    print (g, shown, { 806.0345f, 110.3448f, 587.931f, 58.1609f }, 21.494253f, panel::colours::presetText);
}

// The bypass highlight and the transient notice.
void HardwareEditor::paintStatus (juce::Graphics& g)
{
    if (value (velmorafx::param::bypass) > 0.5f)
        panel::fillRounded (g, { 1747.9885f, 192.5287f, 183.3333f, 35.4023f }, 2.0f, juce::Colour (0x40f6d2a0));
    // Tests only for a non-zero time, not the clock, so the message stays until messageUntil is
    // reset.
    if (messageUntil > 0)
    {
        const juce::Rectangle<float> box { 701.7241f, 1217.2990f, 796.5518f, 31.6092f };
        panel::fillRounded (g, box, 3.0f, juce::Colour (0xee202522));
        print (g, message, box, 15.0f, juce::Colour (0xffebc694), true);
    }
}

void HardwareEditor::notify (const juce::String& text, double forMilliseconds)
{
    message = text;
    messageUntil = juce::Time::getMillisecondCounterHiRes() + forMilliseconds; // cleared by the timer
    repaint();
}
