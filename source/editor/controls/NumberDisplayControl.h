#pragma once

#include <optional>

#include "DraggedValueControl.h"
#include "PanelDrag.h"
#include "PanelTables.h"

// A number display. The keyboard steps it as any value and opens its typed entry. The pointer (in
// image pixels) drags its value up and down (finely with Shift), and a press on its "-" or "+" key
// that is released without moving steps it by one display unit; all of a press is one gesture, each
// write bent by the product's rules (`constrain`). A double-click opens its typed entry.
class NumberDisplayControl : public DraggedValueControl
{
public:
    NumberDisplayControl (PanelEdits& edits, juce::RangedAudioParameter& parameter, const panel::NumberField& field,
                          juce::Rectangle<float> imageArea, Steps keySteps);

    // The display, and the "-" and "+" keys printed above the four reverb displays.
    bool hits (juce::Point<float> point) const override;
    void pointerDrag (const PanelPointer& pointer) override;
    // Ends the press's gesture, stepping first when it was a click on a step key; nothing when no
    // press is open. An abandoned press ends it without a step.
    void pointerUp (const PanelPointer& pointer) override;
    bool doubleClick (const PanelPointer&) override;
    juce::MouseCursor::StandardCursorType cursor() const override { return juce::MouseCursor::UpDownResizeCursor; }

    // Set by the editor: the typed entry a double-click opens.
    std::function<void()> onTypedEntry;

protected:
    // A frequency display steps musically: a twelfth of an octave, a tenth of that with Shift, an
    // octave with Page Up or Down; every other display one displayed unit.
    bool step (Step s) override;

private:
    void grab (const PanelPointer& pointer) override;
    void writeDisplayed (float display);

    panel::NumberField field;
    FieldDrag drag {};
};
