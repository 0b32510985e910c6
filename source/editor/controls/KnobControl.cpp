#include "KnobControl.h"

#include <cmath>

void KnobControl::press (juce::Point<float> point)
{
    release(); // a press can only come with a drag open when a release went missing
    pressPoint = point;
    held = KnobDrag { parameter().getValue() };
    beginGesture();
}

void KnobControl::drag (juce::Point<float> point, float windowScale, const juce::ModifierKeys& mods)
{
    if (! held)
        return;
    // Knobs travel in window pixels, so they feel the same at every window size.
    const float position = held->position ((point.x - pressPoint.x) * windowScale, (pressPoint.y - point.y) * windowScale,
                                           mods.isShiftDown());
    auto& p = parameter();
    writeInGesture (std::round (p.convertFrom0to1 (position)));
    if (onTouch)
        onTouch (p);
    if (onEdit)
        onEdit();
}

void KnobControl::release()
{
    if (! held)
        return;
    held.reset();
    endGesture();
}
