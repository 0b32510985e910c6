#pragma once

#include <optional>

#include "PanelDrag.h"
#include "PanelTables.h"
#include "ParameterControl.h"

// A number display. The keyboard steps it as any value and opens its typed entry. The pointer,
// passed on by the editor in image pixels, drags its value up and down (finely with Shift), and a
// press on its "-" or "+" key that is released without moving steps it by one display unit; all of a
// press is one gesture, each write bent by the product's rules (`constrain`).
class NumberDisplayControl : public ValueControl
{
public:
    NumberDisplayControl (juce::RangedAudioParameter& parameter, const panel::NumberField& field, juce::Rectangle<float> imageArea,
                          Steps keySteps);

    void press (juce::Point<float> point);
    void drag (juce::Point<float> point, const juce::ModifierKeys& mods);
    // Ends the press's gesture, stepping first when it was a click on a step key; nothing when no
    // press is open. An abandoned press (Escape, a press that lost its release) ends it without a step.
    void release (juce::Point<float> point);
    void abandon();

    // Set by the editor: what the display's edits bring with them (the panel shows them at once).
    std::function<void()> onEdit;

protected:
    // A frequency display steps musically: a twelfth of an octave, a tenth of that with Shift, an
    // octave with Page Up or Down; every other display one displayed unit.
    bool step (Step s) override;

private:
    void writeDisplayed (float display);

    panel::NumberField field;
    std::optional<FieldDrag> held;
    juce::Point<float> pressPoint;
};
