#pragma once

#include <algorithm>
#include <cmath>

namespace velmorafx
{
constexpr double twoPi = 6.283185307179586;

// Coefficient of a one-pole low-pass at f Hz (limited below 0.45 × the sample rate).
inline float onePole (float hz, float sampleRate) noexcept
{
    return 1.0f - std::exp (-(float) twoPi * std::min (0.45f * sampleRate, hz) / sampleRate);
}

// Per-sample step of a smoother with the time constant `seconds`.
inline float smoothingStep (float seconds, float sampleRate) noexcept
{
    return 1.0f - std::exp (-1.0f / (seconds * sampleRate));
}

// One step of a one-pole smoother. Close to the target a step falls below half a unit in the last
// place and would leave the value stuck just short of it (about 1.4e-5 for a 10 ms float smoother);
// a step that no longer moves the value lands it on the target instead.
template <typename T>
inline void smoothToward (T& value, T target, T step) noexcept
{
    const T next = value + (target - value) * step;
    value = next == value ? target : next;
}

template <typename T>
inline T limited (T x, T lo, T hi) noexcept { return x < lo ? lo : (x > hi ? hi : x); }
} // namespace velmorafx
