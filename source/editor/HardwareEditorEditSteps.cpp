#include "HardwareEditor.h"

// A key of a control as a step of the edit history. The history itself is the processor's
// (VelmoraFXProcessor::EditScope): every press, key, wheel run, typed entry and menu choice of the
// panel is one step of it (undo and redo from the keyboard: see InputRouter::undoKey).

bool HardwareEditor::KeyEdits::keyPressed (const juce::KeyPress& key, juce::Component* control)
{
    // Listeners hear a key before the control does; the control's own answer decides whether the key
    // goes on, and a key it does not use changes nothing the second time it is offered.
    const VelmoraFXProcessor::EditScope step { fx };
    return control->keyPressed (key);
}
