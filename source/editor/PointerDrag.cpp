#include "HardwareEditor.h"

#include <cmath>

// Drags move what the press opened; the release ends its gestures. One gesture per dragged
// parameter stays open from press to release, so a host records a drag as one edit.

void HardwareEditor::mouseDrag (const juce::MouseEvent& event)
{
    pointer = toImage (event);
    if (! hand.empty())
    {
        repaint(); // the loose end of the cable follows the pointer
        return;
    }

    const bool fine = event.mods.isShiftDown();
    if (drag.activeMix >= 0)
    {
        // Shift is read per event: it can be pressed or let go in the middle of a drag.
        if (fine)
            set ("amount" + juce::String (drag.activeMix), drag.fineMixValue (pointer.x - pressPoint.x));
        else
            setDelayMix (drag.activeMix, pointer);
    }
    else if (drag.activeField >= 0)
    {
        const auto& field = numberFields[(size_t) drag.activeField];
        const float display = std::round (drag.fieldValue (field.id, pressPoint.y - pointer.y, fine));
        numericSet (field.id, display / field.scale);
    }
    else if (drag.activeKnob >= 0)
    {
        // Knobs travel in window pixels, so they feel the same at every window size.
        const float scale = panel::ViewTransform::forWindow (getWidth(), getHeight()).scale;
        const float position = drag.knobPosition ((pointer.x - pressPoint.x) * scale, (pressPoint.y - pointer.y) * scale, fine);
        if (const auto* p = param (drag.activeKnobId))
            sendSnapped (drag.activeKnobId, p->convertFrom0to1 (position));
        markModern (drag.activeKnobId);
        repaint();
    }
    else if (drag.filterHandle >= 0)
    {
        dragFilterHandle (event.mods);
    }
}

void HardwareEditor::dragFilterHandle (const juce::ModifierKeys& mods)
{
    const bool lowPass = drag.filterHandle == 1;
    const juce::String id = lowPass ? "filterLP" : "filterHP";
    const float up = pressPoint.y - pointer.y;
    if (drag.slopeDrag || mods.isAltDown())
    {
        sendSnapped (id + "Slope", drag.handleSlope (up));
    }
    else
    {
        const float f = drag.handleFrequency (pointer.x - pressPoint.x);
        const auto edge = lowPass ? velmorafx::param::filterLP : velmorafx::param::filterHP;
        sendSnapped (id, fx.filterEdgeInPair (edge, lowPass ? std::min (f, 20000.0f) : std::max (f, 20.0f)));
        sendSnapped (id + "Res", drag.handleResonance (up));
    }
    repaint();
}

void HardwareEditor::mouseUp (const juce::MouseEvent& event)
{
    pointer = toImage (event);
    const bool stayed = pointer.getDistanceFrom (pressPoint) < 4.0f;

    // A click on a field's "-" or "+" steps it by one display unit, inside the open gesture.
    if (drag.activeField >= 0 && drag.fieldStep != 0.0f && stayed)
    {
        const auto& field = numberFields[(size_t) drag.activeField];
        numericSet (field.id, (drag.fieldStart + drag.fieldStep) / field.scale);
    }

    // An Alt-click on the filter display resets the nearer edge's frequency, resonance and slope.
    const bool resetHandle = drag.filterHandle >= 0 && event.mods.isAltDown() && stayed;
    const juce::String handleId = drag.filterHandle == 1 ? "filterLP" : "filterHP";

    finishDrag();
    if (resetHandle)
        for (const auto& part : { handleId, handleId + "Res", handleId + "Slope" })
            resetParameter (part);
    releaseCable();
}

void HardwareEditor::finishDrag()
{
    if (drag.activeMix >= 0)
        endGesture ("amount" + juce::String (drag.activeMix));
    if (drag.activeField >= 0)
        endGesture (numberFields[(size_t) drag.activeField].id);
    if (drag.activeKnob >= 0)
        endGesture (drag.activeKnobId);
    if (drag.filterHandle >= 0)
    {
        const juce::String id = drag.filterHandle == 1 ? "filterLP" : "filterHP";
        for (const auto& part : { id, id + "Res", id + "Slope" })
            endGesture (part);
    }
    // The step of a field belongs to its press: an abandoned press must not step on release.
    drag = PanelDrag {};
}

bool HardwareEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::tabKey && ! (mods.isCommandDown() || mods.isCtrlDown() || mods.isAltDown()))
        return moveFocus (! mods.isShiftDown());
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isAnyModifierKeyDown())
        return false;
    dropCable();
    finishDrag();
    repaint();
    return true;
}

void HardwareEditor::mouseMove (const juce::MouseEvent& event)
{
    const auto point = toImage (event);
    updateCursor (point);
    std::optional<std::pair<int, bool>> jack;
    if (const int out = panel::hitPort (point, true, panel::jackRadius); out >= 0)
        jack = { out, true };
    else if (const int in = panel::hitPort (point, false, panel::jackRadius); in >= 0)
        jack = { in, false };
    hoverJack (jack);
    if (hand.source())
    {
        pointer = point; // a held cable follows the mouse with no button down
        repaint();
    }
}

void HardwareEditor::mouseExit (const juce::MouseEvent&) { hoverJack ({}); }

void HardwareEditor::hoverJack (std::optional<std::pair<int, bool>> jack)
{
    if (jack == hoveredJack)
        return;
    hoveredJack = jack;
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
