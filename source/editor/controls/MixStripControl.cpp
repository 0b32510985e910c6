#include "MixStripControl.h"

#include <algorithm>
#include <cmath>

#include "PanelTargets.h"

MixStripControl::MixStripControl (juce::RangedAudioParameter& amount, int s)
    : ValueControl ({ &amount }, panel::regionBox ({ panel::PanelTarget::mixStrip, s }), Steps { 1, 1, 10 }), strip (s)
{
}

float MixStripControl::amountAt (juce::Point<float> point) const noexcept
{
    const float f = (point.x - panel::mixTrackStart (strip)) / panel::mixTrackLength;
    return f < 0.0f ? 0.0f : std::round (std::min (f, 1.0f) * 100.0f);
}

void MixStripControl::moveTo (float amount)
{
    writeInGesture (amount);
    if (onEdit)
        onEdit();
}

void MixStripControl::press (juce::Point<float> point, const juce::ModifierKeys& mods)
{
    release(); // a press can only come with a drag open when a release went missing
    pressPoint = point;
    held = MixDrag { strip, plain() };
    beginGesture();
    if (! mods.isShiftDown())
        moveTo (amountAt (point));
}

void MixStripControl::drag (juce::Point<float> point, const juce::ModifierKeys& mods)
{
    if (! held)
        return;
    // Shift is read per event: it can be pressed or let go in the middle of a drag.
    moveTo (mods.isShiftDown() ? held->fineValue (point.x - pressPoint.x) : amountAt (point));
}

void MixStripControl::release()
{
    if (! held)
        return;
    held.reset();
    endGesture();
}
