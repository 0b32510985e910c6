/*
 * Maps a place on the strip's track to an amount from 0 to 100 and writes it inside the drag's
 * gesture, while wheel steps go through the editor as steps of their own.
 */
#include "MixStripControl.h"

#include <algorithm>
#include <cmath>

#include "PanelTargets.h"

MixStripControl::MixStripControl (PanelEdits& e, juce::RangedAudioParameter& amount, int s)
    : DraggedValueControl (e, { &amount }, panel::regionBox ({ panel::PanelTarget::mixStrip, s }), Steps { 1, 1, 10 }), strip (s)
{
}

float MixStripControl::amountAt (juce::Point<float> point) const noexcept
{
    // A quarter of the way along the track f is 0.25, which gives 25.
    const float f = (point.x - panel::mixTrackStart (strip)) / panel::mixTrackLength;
    return f < 0.0f ? 0.0f : std::round (std::min (f, 1.0f) * 100.0f);
}

void MixStripControl::moveTo (float value)
{
    writeInGesture (value);
    edited();
}

void MixStripControl::grab (const PanelPointer& pointer)
{
    // Read before the jump below, so a Shift pressed later in the drag still works from the amount
    // held before the press.
    drag = MixDrag { plain() };
    if (! pointer.mods.isShiftDown())
        moveTo (amountAt (pointer.point));
}

void MixStripControl::pointerDrag (const PanelPointer& pointer)
{
    if (! dragging())
        return;
    // Shift is read per event: it can be pressed or let go in the middle of a drag.
    moveTo (pointer.mods.isShiftDown() ? drag.fineValue (pointer.point.x - pressPoint.x) : amountAt (pointer.point));
}

bool MixStripControl::wheel (const PanelPointer&, float step)
{
    if (const int n = edits.wheel.takeMixSteps (strip, step); n != 0)
    {
        const auto amount = driven();
        edits.asStep (PanelEdits::mixWheelRun + strip,
                      [&] { edits.set (amount, std::clamp (edits.value (amount) + (float) n, 0.0f, 100.0f)); });
    }
    // The wheel event counts as used even when it has not yet added up to a whole step.
    return true;
}
