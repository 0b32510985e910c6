#include "MixStripControl.h"

#include <algorithm>
#include <cmath>

#include "PanelTargets.h"

MixStripControl::MixStripControl (PanelEdits& e, juce::RangedAudioParameter& amount, int s)
    : ValueControl ({ &amount }, panel::regionBox ({ panel::PanelTarget::mixStrip, s }), Steps { 1, 1, 10 }), edits (e), strip (s)
{
}

float MixStripControl::amountAt (juce::Point<float> point) const noexcept
{
    const float f = (point.x - panel::mixTrackStart (strip)) / panel::mixTrackLength;
    return f < 0.0f ? 0.0f : std::round (std::min (f, 1.0f) * 100.0f);
}

void MixStripControl::moveTo (float value)
{
    writeInGesture (value);
    if (onEdit)
        onEdit();
}

void MixStripControl::pointerDown (const PanelPointer& pointer)
{
    if (pointer.mods.isAltDown())
    {
        edits.reset (amount());
        return;
    }
    pointerAbandon(); // a press can only come with a drag open when a release went missing
    pressPoint = pointer.point;
    held = MixDrag { strip, plain() };
    beginGesture();
    if (! pointer.mods.isShiftDown())
        moveTo (amountAt (pointer.point));
}

void MixStripControl::pointerDrag (const PanelPointer& pointer)
{
    if (! held)
        return;
    // Shift is read per event: it can be pressed or let go in the middle of a drag.
    moveTo (pointer.mods.isShiftDown() ? held->fineValue (pointer.point.x - pressPoint.x) : amountAt (pointer.point));
}

void MixStripControl::pointerAbandon()
{
    if (! held)
        return;
    held.reset();
    endGesture();
}

bool MixStripControl::doubleClick (const PanelPointer&)
{
    edits.reset (amount());
    return true;
}

bool MixStripControl::wheel (const PanelPointer&, float step)
{
    if (const int n = edits.wheel.takeMixSteps (strip, step); n != 0)
    {
        const auto driven = amount();
        edits.asStep (PanelEdits::mixWheelRun + strip,
                      [&] { edits.set (driven, std::clamp (edits.value (driven) + (float) n, 0.0f, 100.0f)); });
    }
    return true;
}

std::optional<ValueReadout::Subject> MixStripControl::readoutSubject (juce::Point<float>) const
{
    return ValueReadout::Subject { amount(), imageArea() };
}
