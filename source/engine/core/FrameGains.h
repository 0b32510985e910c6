#pragma once

#include "Pass.h"
#include "Ramp.h"

namespace velmorafx
{
// The stage around the graph: input and output gain, the dry/wet mix, return mode and bypass, each
// smoothed over 10 ms.
struct FrameGains
{
    // Gains as factors, mix 0 … 1.
    struct Targets
    {
        float inGain = 1.0f, outGain = 1.0f, mix = 0.5f;
        bool bypass = false, returnMode = false;
    };

    float inGain = 1.0f, outGain = 1.0f, mix = 0.5f, bypass = 0.0f, returnBlend = 0.0f;
    Ramp inRamp, outRamp, mixRamp, bypassRamp, returnRamp;

    // Steps every smoother through a pass of n samples.
    void follow (const Targets& t, float step, int n) noexcept;

    // The graph's input: x at the input gain, faded out as the bypass fades in.
    Signal graphInput (Signal x, Lanes& scaled, int n) const noexcept;

    // The output samples from the conditioned input x and the graph's (ducked) wet signal.
    void mixOut (Signal x, Signal wet, const Targets& t, float* left, float* right, int n) const noexcept;
};
} // namespace velmorafx
