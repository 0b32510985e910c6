#pragma once

#include <cmath>

#include "Pass.h"
#include "Ramp.h"
#include "Smoothing.h"

namespace velmorafx
{
// Lowers the wet signal while the input is loud: −18 dB × depth at an input envelope of 0.2 and up.
struct Ducker
{
    float envelope = 0.0f;
    float gain = 1.0f;
    float attack = 0.0f;
    float release = 0.0f;
    float timesRate = 0.0f, timesRecovery = -1.0f; // what attack and release were computed for

    // Per block; the exponentials only when the rate or the recovery time changed.
    void setTimes (float sampleRate, float recoveryMs) noexcept
    {
        if (sampleRate == timesRate && recoveryMs == timesRecovery)
            return;
        timesRate = sampleRate;
        timesRecovery = recoveryMs;
        attack = smoothingStep (0.01f, sampleRate);
        release = smoothingStep (recoveryMs * 0.001f, sampleRate);
    }

    void reset() noexcept
    {
        envelope = 0.0f;
        gain = 1.0f;
    }

    // Follows the input level `peak` and returns the gain for the wet signal; `step` is the 10 ms smoother step.
    float follow (float peak, float depth, float step) noexcept
    {
        // A level follower rather than a smoother: it chases the signal and never has to land.
        envelope += (peak - envelope) * (peak > envelope ? attack : release);
        const float target = depth > 0.0f
                                 ? std::pow (10.0f, -depth * limited (envelope * 5.0f, 0.0f, 1.0f) * 18.0f / 20.0f)
                                 : 1.0f;
        smoothToward (gain, target, step);
        return gain;
    }

    // A pass of the conditioned input x at the input gain: the gains into `gains`. Returns true, with
    // `gains` untouched, when the gain rests at 1 all pass (no ducking asked for); the envelope
    // still follows the input, ready for when it is.
    bool follow (Signal x, const Ramp& inGain, float depth, float step, float* gains, int n) noexcept
    {
        if (! (depth > 0.0f) && gain == 1.0f)
        {
            for (int i = 0; i < n; ++i)
            {
                const float peak = std::max (std::abs (x.left[i]), std::abs (x.right[i])) * inGain[i];
                envelope += (peak - envelope) * (peak > envelope ? attack : release);
            }
            return true;
        }
        for (int i = 0; i < n; ++i)
            gains[i] = follow (std::max (std::abs (x.left[i]), std::abs (x.right[i])) * inGain[i], depth, step);
        return false;
    }
};
} // namespace velmorafx
