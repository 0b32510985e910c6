#include "HardwareEditor.h"

// Undo and redo from the keyboard. The history itself is the processor's
// (VelmoraFXProcessor::EditScope): every press, key, wheel run, typed entry and menu choice of the
// panel is one step of it.

bool HardwareEditor::undoKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (! mods.isCommandDown() || mods.isAltDown())
        return false;
    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
    const bool back = letter == 'Z' && ! mods.isShiftDown();
    if (! back && ! ((letter == 'Z' && mods.isShiftDown()) || (letter == 'Y' && ! mods.isShiftDown())))
        return false;
    // A drag in progress ends first, as a step of its own: the undo then takes it back, its writes
    // come in gestures of their own rather than inside the drag's, and the rest of it moves nothing.
    // What the press still does at its release (a cable it carries) is a step after the undo.
    const bool pressing = pressEdit.has_value();
    finishDrag();
    pressEdit.reset();
    if (back)
        fx.undo();
    else
        fx.redo();
    if (pressing)
        pressEdit.emplace (fx);
    repaint();
    return true;
}

bool HardwareEditor::KeyEdits::keyPressed (const juce::KeyPress& key, juce::Component* control)
{
    // Listeners hear a key before the control does; the control's own answer decides whether the key
    // goes on, and a key it does not use changes nothing the second time it is offered.
    const VelmoraFXProcessor::EditScope step { fx };
    return control->keyPressed (key);
}
