/*
 * Turns wheel events into whole value steps: `step` sizes one event, and the take methods add it
 * to a remainder that carries the fraction forward.
 */
#include "WheelState.h"

#include <algorithm>
#include <cmath>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The integer part of `rest` (toward zero), taken out of it.
int takeWhole (float& rest) noexcept
{
    // Truncation works alike in both directions: -1.75 returns -1 and leaves -0.75.
    const float whole = std::trunc (rest);
    rest -= whole;
    return (int) whole;
}
} // namespace

float WheelState::step (const juce::MouseWheelDetails& wheel, bool fine) noexcept
{
    if (wheel.deltaY == 0.0f || wheel.isInertial || ! std::isfinite (wheel.deltaY))
        return 0.0f;
    // The fine factor follows the limit: a notched deltaY of 0.5 gives 15, limited to 12, or 1.2
    // when fine.
    const float s = std::clamp (wheel.deltaY * (wheel.isSmooth ? 90.0f : 30.0f), -12.0f, 12.0f);
    return fine ? s * 0.1f : s;
}

int WheelState::takeMixSteps (int strip, float step) noexcept
{
    auto& rest = mixWheelRest[(size_t) std::clamp (strip, 0, 1)];
    rest += step;
    return takeWhole (rest);
}

int WheelState::takeKnobSteps (int knob, float step, float unitsPerStep, double nowMs) noexcept
{
    if (knob != wheelKnob || nowMs - wheelTime > 350.0)
        wheelRest = 0;
    wheelKnob = knob;
    wheelTime = nowMs;
    wheelRest += step * unitsPerStep;
    return takeWhole (wheelRest);
}
