#pragma once

#include <array>
#include <cstddef>

#include "Pass.h"
#include "ReverbTables.h"
#include "SpanRing.h"
#include "Stereo.h"

namespace velmorafx
{
// The reverb's input stage: the pre-delay lines and the twelve early-reflection taps per side
// that read them, each side's taps also blended 0.28 into the other side.
class EarlyReflections
{
public:
    // Sizes both lines for 351 ms at `sampleRate` and clears them. Allocates.
    void prepare (float sampleRate);
    void reset() noexcept;
    // Per block: the pre-delay and tap distances for `predelayMs`.
    void update (float predelayMs) noexcept;

    struct Output
    {
        Lanes delayed; // input to the diffusers
        Lanes early;   // the reflections, before the environment's early gain
    };
    // n samples (at most a pass) of `left` and `right` into out's first n samples (the early
    // reflections in whole quads: up to three samples more, which mean nothing).
    void process (const float* left, const float* right, int n, Output& out) noexcept;

    struct Sample
    {
        Stereo delayed, early;
    };
    // One sample, for looking at the stage on its own.
    Sample process (Stereo x) noexcept
    {
        Output o;
        process (&x.left, &x.right, 1, o);
        return { view (o.delayed).at (0), view (o.early).at (0) };
    }

    int ringSize() const noexcept { return left.size(); }
    int preDelaySamples() const noexcept { return preDelay; }
    int leftTap (int i) const noexcept { return leftTaps[(std::size_t) i]; }
    int rightTap (int i) const noexcept { return rightTaps[(std::size_t) i]; }

private:
    SpanRing left, right;
    float sampleRate = 48000.0f;
    int preDelay = 1;
    bool undelayed = true;
    // A tap of d samples returns the input of d − 1 samples before.
    std::array<int, reverbtables::numReflections> leftTaps {}, rightTaps {};
};
} // namespace velmorafx
