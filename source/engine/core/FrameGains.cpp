/*
 * Steps the input gain, output gain, mix, bypass and return blend through a pass, then applies
 * them on both sides of the graph. follow must run first in each pass, because graphInput and
 * mixOut read the ramps it leaves behind. Both have a short path with one set of factors for when
 * the ramps they use are steady, and otherwise work the factors out per sample.
 */
#include "FrameGains.h"

namespace velmorafx
{
void FrameGains::follow (const Targets& t, float step, int n) noexcept
{
    inRamp.follow (inGain, t.inGain, step, n);
    outRamp.follow (outGain, t.outGain, step, n);
    mixRamp.follow (mix, t.mix, step, n);
    bypassRamp.follow (bypass, t.bypass ? 1.0f : 0.0f, step, n);
    returnRamp.follow (returnBlend, t.returnMode ? 1.0f : 0.0f, step, n);
}

Signal FrameGains::graphInput (Signal x, Lanes& scaled, int n) const noexcept
{
    if (inRamp.steady && bypassRamp.steady)
    {
        const float g = inRamp.value * (1.0f - bypassRamp.value);
        // At unity the caller gets x itself back and scaled is left unwritten, so only the
        // returned signal may be read.
        if (g == 1.0f)
            return x;
        for (int i = 0; i < n; ++i)
        {
            scaled.left[i] = x.left[i] * g;
            scaled.right[i] = x.right[i] * g;
        }
        return view (scaled);
    }
    for (int i = 0; i < n; ++i)
    {
        // With an input gain of 2 and the bypass a quarter in, the graph is fed at 2 × 0.75 = 1.5.
        const float g = inRamp[i] * (1.0f - bypassRamp[i]);
        scaled.left[i] = x.left[i] * g;
        scaled.right[i] = x.right[i] * g;
    }
    return view (scaled);
}

void FrameGains::mixOut (Signal x, Signal wet, const Targets& t, float* left, float* right, int n) const noexcept
{
    // Bypassed in return use, the output is silent.
    auto muted = [&t] (float r) { return t.returnMode && r > 0.99999f && t.bypass; };

    if (inRamp.steady && outRamp.steady && mixRamp.steady && bypassRamp.steady && returnRamp.steady)
    {
        const float m = mixRamp.value, r = returnRamp.value, b = bypassRamp.value;
        const float bypassDry = t.returnMode ? 0.0f : 1.0f - r;
        const float dry = b * bypassDry;
        if (muted (r))
        {
            for (int i = 0; i < n; ++i)
                left[i] = right[i] = 0.0f;
            return;
        }
        // Fully bypassed, the input passes untouched (not even a -0 turned into +0).
        if (b == 1.0f)
        {
            for (int i = 0; i < n; ++i)
            {
                left[i] = x.left[i] * dry;
                right[i] = x.right[i] * dry;
            }
            return;
        }
        // The return blend moves the mix towards fully wet: at m = 0.25, r = 0 gives wet 0.25 and
        // dry 0.75, r = 1 gives wet 1 and dry 0.
        const float wetGain = m + (1.0f - m) * r;
        const float dryGain = t.returnMode ? 0.0f : (1.0f - m) * (1.0f - r);
        const float inDry = inRamp.value * dryGain;
        // Input and output gain shape only the processed share; the bypass share carries x at its
        // own level.
        const float out = (1.0f - b) * outRamp.value;
        for (int i = 0; i < n; ++i)
        {
            left[i] = x.left[i] * dry + (wet.left[i] * wetGain + x.left[i] * inDry) * out;
            right[i] = x.right[i] * dry + (wet.right[i] * wetGain + x.right[i] * inDry) * out;
        }
        return;
    }

    for (int i = 0; i < n; ++i)
    {
        const float m = mixRamp[i], r = returnRamp[i], b = bypassRamp[i];
        const float wetGain = m + (1.0f - m) * r;
        const float dryGain = t.returnMode ? 0.0f : (1.0f - m) * (1.0f - r);
        const float bypassDry = t.returnMode ? 0.0f : 1.0f - r;
        Stereo y = x.at (i) * (b * bypassDry);
        // Skipped at full bypass, since adding even a zero product could turn a -0 into +0.
        if (b != 1.0f)
            y += (wet.at (i) * wetGain + x.at (i) * (inRamp[i] * dryGain)) * ((1.0f - b) * outRamp[i]);
        if (muted (r))
            y = {};
        left[i] = y.left;
        right[i] = y.right;
    }
}
} // namespace velmorafx
