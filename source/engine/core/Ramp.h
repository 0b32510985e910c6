#pragma once

#include <cmath>

#include "Pass.h"
#include "Smoothing.h"

namespace velmorafx
{
// A smoothed value over one pass: one value while the smoother rests on its target, otherwise the
// value after each sample's step. Resting smoothers cost nothing per sample.
struct Ramp
{
    alignas (16) float at[passLength];
    float value = 0.0f;
    bool steady = true;

    float operator[] (int i) const noexcept { return steady ? value : at[i]; }

    void hold (float v) noexcept
    {
        value = v;
        steady = true;
    }

    // A one-pole smoother stepped once per sample toward `target`. A landed smoother's step leaves
    // it where it is, so it is steady for the pass.
    void follow (float& smoother, float target, float step, int n) noexcept
    {
        if (smoother == target)
            return hold (smoother);
        steady = false;
        for (int i = 0; i < n; ++i)
        {
            smoothToward (smoother, target, step);
            at[i] = smoother;
        }
        value = smoother;
    }

    // A switch's smoother: as follow, toward 0 or 1, jumping to it once within 0.0001.
    void followSwitch (float& smoother, bool on, float step, int n) noexcept
    {
        const float goal = on ? 1.0f : 0.0f;
        if (smoother == goal)
            return hold (smoother);
        steady = false;
        for (int i = 0; i < n; ++i)
        {
            if (smoother != goal)
            {
                smoothToward (smoother, goal, step);
                if (std::abs (smoother - goal) < 0.0001f)
                    smoother = goal;
            }
            at[i] = smoother;
        }
        value = smoother;
    }

    // Moves a smoother over n samples without keeping its values, for a module outside the routing.
    static void skip (float& smoother, float target, float step, int n) noexcept
    {
        for (int i = 0; i < n && smoother != target; ++i)
            smoothToward (smoother, target, step);
    }
};
} // namespace velmorafx
