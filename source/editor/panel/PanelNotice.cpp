#include "HardwareEditor.h"

#include "ModuleTable.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"
#include "PanelSections.h"
#include "PanelTargets.h"

namespace
{
constexpr float noticeFont = 28.0f; // image pixels: 11 window pixels at 0.4 of the artwork
} // namespace

// A module that is off gets its power switch darkened and its lit lamp covered; the photograph
// shows every module on.
void HardwareEditor::paintModulePower (juce::Graphics& g)
{
    using namespace panel;
    for (int c = 0; c < velmorafx::numModules; ++c)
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
    print (g, presetDisplayText(), { 806.0345f, 110.3448f, 587.931f, 58.1609f }, 21.494253f, panel::colours::presetText);
}

juce::String HardwareEditor::presetDisplayText() const
{
    const auto name = fx.presetName();
    return (name.isNotEmpty() ? name : fx.getProgramName (fx.getCurrentProgram())) + (fx.presetModified() ? " *" : "");
}

// The bypass highlight and the transient notice.
void HardwareEditor::paintStatus (juce::Graphics& g)
{
    if (value (velmorafx::param::bypass) > 0.5f)
        panel::fillRounded (g, { 1747.9885f, 192.5287f, 183.3333f, 35.4023f }, 2.0f, juce::Colour (0x40f6d2a0));
    if (messageUntil > 0)
    {
        const auto box = noticeBox();
        panel::fillRounded (g, box, 5.0f, juce::Colour (0xf0202522));
        g.setColour (juce::Colour (0xff6b5a3e));
        g.drawRoundedRectangle (box.reduced (0.75f), 5.0f, 1.5f);
        print (g, message, box, noticeFont, juce::Colour (0xffebc694), true);
    }
}

void HardwareEditor::notify (const juce::String& text, juce::Rectangle<float> actedOn, double forMilliseconds)
{
    message = text;
    messageBeside = actedOn;
    messageUntil = now() + forMilliseconds; // cleared by the timer, or by the next action
    repaint();
}

void HardwareEditor::dismissNotice()
{
    if (messageUntil <= 0)
        return;
    messageUntil = 0;
    message.clear();
    repaint();
}

// Under what was acted on (over it where the panel ends), as wide as the text, inside the panel.
juce::Rectangle<float> HardwareEditor::noticeBox() const
{
    if (messageUntil <= 0)
        return {};
    const float width = std::min (panelFont (noticeFont).getStringWidthFloat (message) + 36.0f, (float) panel::imageWidth - 16.0f);
    constexpr float height = 44.0f;
    float top = messageBeside.getBottom() + 8.0f;
    if (top + height > (float) panel::imageHeight - 8.0f)
        top = messageBeside.getY() - 8.0f - height;
    const float left = juce::jlimit (8.0f, (float) panel::imageWidth - 8.0f - width, messageBeside.getCentreX() - width / 2.0f);
    return { left, top, width, height };
}
