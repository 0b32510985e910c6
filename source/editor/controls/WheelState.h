#pragma once

#include <array>

namespace juce
{
struct MouseWheelDetails;
}

// The wheel's fractional remainders, so that slow turns still move a value and a fast burst adds
// up exactly: one per delay mix strip for the editor's life, one for the knob last turned.
struct WheelState
{
    std::array<float, 2> mixWheelRest {};
    int wheelKnob = -1;
    float wheelRest = 0;
    double wheelTime = 0; // milliseconds

    // How far one wheel event turns: 0 for events to ignore (no vertical movement, momentum).
    static float step (const juce::MouseWheelDetails& wheel, bool fine) noexcept;

    // The whole points mix strip `strip` moves by; the fraction stays for the next event.
    int takeMixSteps (int strip, float step) noexcept;

    // The whole plain units knob `knob` moves by, `unitsPerStep` per wheel step. The remainder
    // is dropped when another knob turns or 350 ms pass between events.
    int takeKnobSteps (int knob, float step, float unitsPerStep, double nowMs) noexcept;
};
