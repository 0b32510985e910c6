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

inline void smoothToward (float& value, float target, float step) noexcept { value += (target - value) * step; }

template <typename T>
inline T limited (T x, T lo, T hi) noexcept { return x < lo ? lo : (x > hi ? hi : x); }
} // namespace velmorafx
