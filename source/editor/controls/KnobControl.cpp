#include "KnobControl.h"

#include <algorithm>
#include <cmath>

KnobControl::KnobControl (PanelEdits& e, int i, std::vector<juce::RangedAudioParameter*> parameters, juce::Point<float> c, float r,
                          Steps keySteps, std::function<int()> mode)
    : DraggedValueControl (e, std::move (parameters), juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c), keySteps, std::move (mode)),
      index (i), centre (c), radius (r)
{
}

// A knob is easy to catch: a little beyond its drawn edge still takes it.
bool KnobControl::hits (juce::Point<float> point) const { return point.getDistanceFrom (centre) < radius * 1.2f; }

void KnobControl::pointerDrag (const PanelPointer& pointer)
{
    if (! dragging())
        return;
    // Knobs travel in window pixels, so they feel the same at every window size.
    const auto point = pointer.point;
    const float position = drag.position ((point.x - pressPoint.x) * pointer.windowScale, (pressPoint.y - point.y) * pointer.windowScale,
                                           pointer.mods.isShiftDown());
    auto& p = parameter();
    writeInGesture (std::round (p.convertFrom0to1 (position)));
    if (onTouch)
        onTouch (p);
    edited();
}

bool KnobControl::wheel (const PanelPointer&, float step)
{
    const auto driving = driven();
    // A wheel step moves a hundredth of the range, and at least a quarter of a unit, so that
    // small ranges (a choice of seven divisions) still move every few steps.
    const auto range = parameter().getNormalisableRange().getRange();
    const float perStep = std::max (range.getLength() / 100.0f, 0.25f);
    if (const int n = edits.wheel.takeKnobSteps (index, step, perStep, juce::Time::getMillisecondCounterHiRes()); n != 0)
        edits.asStep (PanelEdits::knobWheelRun + index,
                      [&] { edits.set (driving, std::round (edits.value (driving) + (float) n)); });
    return true;
}
