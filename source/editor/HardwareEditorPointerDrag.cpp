#include "HardwareEditor.h"

#include <cmath>
#include <optional>

#include "PanelSections.h"

// Drags move what the press opened; the release ends its gestures. One gesture per dragged
// parameter stays open from press to release, so a host records a drag as one edit.

void HardwareEditor::mouseDrag (const juce::MouseEvent& event)
{
    pointer = toImage (event);
    if (bay.drag (pointer))
        return;

    for (auto* strip : mixStrips)
        strip->drag (pointer, event.mods);
    for (auto* knob : knobControls)
        knob->drag (pointer, panel::ViewTransform::forWindow (getWidth(), getHeight()).scale, event.mods);
    for (auto* display : displays)
        display->drag (pointer, event.mods);
    if (filterScreen.dragging())
    {
        filterScreen.drag (pointer, event.mods);
        repaint();
    }
}

void HardwareEditor::mouseUp (const juce::MouseEvent& event)
{
    pointer = toImage (event);

    // A click on a display's "-" or "+" steps it by one display unit, inside the open gesture.
    for (auto* display : displays)
        display->release (pointer);

    // An Alt-click on the filter display resets the nearer edge's frequency, resonance and slope.
    const auto resetParts = filterScreen.release (pointer, event.mods);

    finishDrag();
    if (resetParts)
        for (const auto part : *resetParts)
            resetParameter (part);
    bay.release (pointer, pressPoint);
    pressEdit.reset();
}

void HardwareEditor::finishDrag()
{
    for (auto* strip : mixStrips)
        strip->release();
    for (auto* knob : knobControls)
        knob->release();
    for (auto* display : displays)
        display->abandon(); // the step of a display belongs to its release: an abandoned press does not step
    filterScreen.abandon();
    readout.letGo (now());
}

bool HardwareEditor::keyPressed (const juce::KeyPress& key)
{
    dismissNotice(); // a notice stays until the next action
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::tabKey && ! (mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown()))
        return moveFocus (! mods.isShiftDown());
    if (undoKey (key))
        return true;
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isAnyModifierKeyDown())
        return false;
    bay.drop();
    bay.hover ({});
    finishDrag();
    repaint();
    return true;
}

void HardwareEditor::mouseMove (const juce::MouseEvent& event)
{
    const auto point = toImage (event);
    updateCursor (point);
    std::optional<PatchBay::Jack> jack;
    if (const int out = panel::hitPort (point, true, panel::jackRadius); out >= 0)
        jack = { out, true };
    else if (const int in = panel::hitPort (point, false, panel::jackRadius); in >= 0)
        jack = { in, false };
    bay.hover (jack);
    bay.move (point); // a held cable follows the mouse with no button down
    if (readout.hover (readoutSubjectAt (point), now()))
        repaint();
    if (readout.pending())
        timeMatters();
}

void HardwareEditor::mouseExit (const juce::MouseEvent&)
{
    bay.hover ({});
    if (readout.hover ({}, now()))
        repaint();
}

void HardwareEditor::updateCursor (juce::Point<float> point)
{
    using panel::PanelTarget;
    auto shape = juce::MouseCursor::NormalCursor;
    switch (panel::targetAt (point, knobs, keys, numberFields).kind)
    {
        case PanelTarget::knob:
        case PanelTarget::numberField: shape = juce::MouseCursor::UpDownResizeCursor; break;
        case PanelTarget::mixStrip: shape = juce::MouseCursor::LeftRightResizeCursor; break;
        case PanelTarget::filterDisplay: shape = juce::MouseCursor::DraggingHandCursor; break;
        case PanelTarget::outputJack:
        case PanelTarget::inputJack: shape = juce::MouseCursor::CrosshairCursor; break;
        case PanelTarget::nothing: break;
        default: shape = juce::MouseCursor::PointingHandCursor; break;
    }
    setMouseCursor (shape);
}
