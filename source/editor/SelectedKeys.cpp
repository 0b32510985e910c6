#include "HardwareEditor.h"

#include <algorithm>

#include "DisplayRules.h"
#include "PanelColours.h"
#include "PanelDrawing.h"
#include "PanelSections.h"
#include "PanelTargets.h"

// The selected key of each row (timing mode, feel, stereo mode, character, environment) is lit on
// its face, warm like its lamp, so the choice reads at a glance and not only by the lamp above it.
void HardwareEditor::paintSelectedKeys (juce::Graphics& g)
{
    for (const auto& key : keys)
    {
        if (key.press != panel::Key::Press::select)
            continue;
        const auto last = key.parameter == velmorafx::param::delay1Mode || key.parameter == velmorafx::param::delay2Mode ? 1 : 2;
        if ((float) std::clamp (panel::wholeNumber (value (key.parameter)), 0, last) != key.value)
            continue;
        const float keep = moduleShade ((int) panel::sectionOf (key.parameter)); // a row's section is its module
        const auto face = panel::unitBox (key.x, key.y, key.width, key.height).reduced (2.5f, 2.5f);
        panel::fillRounded (g, face, 3.0f, panel::colours::shaded (juce::Colour (0x30f2a35e), keep));
        g.setColour (panel::colours::shaded (juce::Colour (0xc0e7a477), keep));
        g.drawRoundedRectangle (face, 3.0f, 2.0f);
    }
}
