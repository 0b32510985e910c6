#include "InputRouter.h"

#include "PanelTargets.h"
#include "PatchBay.h"
#include "WheelState.h"

InputRouter::InputRouter (VelmoraFXProcessor& processor, PatchBay& patchBay, ValueReadout& valueReadout, Window around)
    : fx (processor), bay (patchBay), readout (valueReadout), window (std::move (around))
{
}

void InputRouter::reach (std::vector<PointerTarget*> parts) { targets = std::move (parts); }

PointerTarget* InputRouter::targetAt (juce::Point<float> point) const
{
    for (auto* target : targets)
        if (target->hits (point))
            return target;
    return nullptr;
}

PanelPointer InputRouter::at (const juce::MouseEvent& event, const panel::ViewTransform& view)
{
    return { view.toImage (event.position), event.mods, view.scale };
}

void InputRouter::mouseDown (const juce::MouseEvent& event, const panel::ViewTransform& view)
{
    const auto press = at (event, view);
    pointer = pressPoint = press.point;
    bay.move (pointer); // a held cable's end is where the press is, also with no move before it
    // A press can only come while another drag is open when a release went missing; never leave
    // the host with a gesture that is not closed.
    finishDrag();
    pressEdit.reset();
    pressEdit.emplace (fx);
    readout.hover ({}, window.now()); // hovering ends with a press, until the pointer moves again
    window.dismissNotice();           // a notice stays until the next action
    bay.hover ({});                   // a press, and the drag it may start, ends the jack's highlight

    if (press.mods.isRightButtonDown() || press.mods.isCtrlDown())
    {
        window.contextMenu (pointer);
        return;
    }
    if (bay.replug (pointer))
        return;

    auto* target = targetAt (pointer);
    // Any other press drops a cable that was held.
    if (target == nullptr || ! target->keepsHeldCable())
        bay.drop();
    if (target == nullptr)
        return;
    pressed = target;
    target->pointerDown (press);
    // A drag shows its value until it ends; an Alt reset shows the value it went back to.
    showReadout (pointer, ! press.mods.isAltDown());
}

// One gesture per dragged parameter stays open from press to release, so a host records a drag as
// one edit.
void InputRouter::mouseDrag (const juce::MouseEvent& event, const panel::ViewTransform& view)
{
    const auto drag = at (event, view);
    pointer = drag.point;
    if (bay.drag (pointer))
        return;
    if (pressed != nullptr)
        pressed->pointerDrag (drag);
}

void InputRouter::mouseUp (const juce::MouseEvent& event, const panel::ViewTransform& view)
{
    const auto release = at (event, view);
    pointer = release.point;
    if (pressed != nullptr)
        pressed->pointerUp (release);
    pressed = nullptr;
    finishDrag();
    bay.release (pointer, pressPoint);
    pressEdit.reset();
}

void InputRouter::finishDrag()
{
    if (pressed != nullptr)
        std::exchange (pressed, nullptr)->pointerAbandon();
    readout.letGo (window.now());
}

void InputRouter::close()
{
    finishDrag();
    pressEdit.reset();
}

void InputRouter::mouseDoubleClick (const juce::MouseEvent& event, const panel::ViewTransform& view)
{
    if (event.mods.isAltDown())
        return;
    const VelmoraFXProcessor::EditScope step { fx };
    const auto click = at (event, view);
    for (auto* target : targets)
        if (target->hits (click.point) && target->doubleClick (click))
            return;
}

void InputRouter::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& details, const panel::ViewTransform& view)
{
    const float step = WheelState::step (details, event.mods.isShiftDown());
    if (step == 0.0f)
        return;
    const auto turn = at (event, view);
    for (auto* target : targets)
        if (target->hits (turn.point) && target->wheel (turn, step))
        {
            showReadout (turn.point, false);
            return;
        }
}

void InputRouter::showReadout (juce::Point<float> point, bool held)
{
    auto* target = targetAt (point);
    const auto subject = target != nullptr ? target->readoutSubject (point) : std::nullopt;
    if (! subject)
        return;
    if (held)
        readout.hold (*subject);
    else
        readout.touch (*subject, window.now());
    window.timeMatters();
    window.component.repaint();
}

void InputRouter::mouseMove (const juce::MouseEvent& event, const panel::ViewTransform& view)
{
    const auto point = view.toImage (event.position);
    auto* target = targetAt (point);
    window.component.setMouseCursor (target != nullptr ? target->cursor() : juce::MouseCursor::NormalCursor);
    std::optional<PatchBay::Jack> jack;
    if (const int out = panel::hitPort (point, true, panel::jackRadius); out >= 0)
        jack = { out, true };
    else if (const int in = panel::hitPort (point, false, panel::jackRadius); in >= 0)
        jack = { in, false };
    bay.hover (jack);
    bay.move (point); // a held cable follows the mouse with no button down
    if (readout.hover (target != nullptr ? target->readoutSubject (point) : std::nullopt, window.now()))
        window.component.repaint();
    if (readout.pending())
        window.timeMatters();
}

void InputRouter::mouseExit()
{
    bay.hover ({});
    if (readout.hover ({}, window.now()))
        window.component.repaint();
}

bool InputRouter::keyPressed (const juce::KeyPress& key)
{
    window.dismissNotice(); // a notice stays until the next action
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::tabKey && ! (mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown()))
        return window.moveFocus (! mods.isShiftDown());
    if (undoKey (key))
        return true;
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isAnyModifierKeyDown())
        return false;
    bay.drop();
    bay.hover ({});
    finishDrag();
    window.component.repaint();
    return true;
}

bool InputRouter::undoKey (const juce::KeyPress& key)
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
    window.component.repaint();
    return true;
}
