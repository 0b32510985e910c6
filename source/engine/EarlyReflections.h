#pragma once

#include <array>
#include <cstddef>

#include "ReverbTables.h"
#include "TapRing.h"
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
        Stereo delayed; // input to the diffusers
        Stereo early;   // the reflections, before the environment's early gain
    };
    Output process (Stereo x) noexcept
    {
        Output o;
        o.delayed = { left.read (preDelay), right.read (preDelay) };
        left.write (x.left);
        right.write (x.right);
        if (undelayed)
            o.delayed = x;

        // Σ gain × (own tap + 0.28 × other tap), gathered as two sums, each in four interleaved
        // partial sums so that the taps are weighted and summed as vectors.
        using reverbtables::reflectionGains;
        std::array<float, reverbtables::numReflections> tapL, tapR;
        const float* nowL = left.now();
        const float* nowR = right.now();
        for (std::size_t i = 0; i < reverbtables::numReflections; ++i)
        {
            tapL[i] = nowL[leftOffsets[i]];
            tapR[i] = nowR[rightOffsets[i]];
        }
        static_assert (reverbtables::numReflections == 12, "the taps are summed in three rows of four");
        std::array<float, 4> partL, partR;
        for (std::size_t j = 0; j < 4; ++j)
        {
            partL[j] = reflectionGains[j] * tapL[j] + reflectionGains[j + 4] * tapL[j + 4]
                       + reflectionGains[j + 8] * tapL[j + 8];
            partR[j] = reflectionGains[j] * tapR[j] + reflectionGains[j + 4] * tapR[j + 4]
                       + reflectionGains[j + 8] * tapR[j + 8];
        }
        const float sumL = (partL[0] + partL[1]) + (partL[2] + partL[3]);
        const float sumR = (partR[0] + partR[1]) + (partR[2] + partR[3]);
        o.early = { sumL + reverbtables::reflectionCrossFeed * sumR, sumR + reverbtables::reflectionCrossFeed * sumL };
        return o;
    }

    int ringSize() const noexcept { return left.size(); }
    int preDelaySamples() const noexcept { return preDelay; }
    int leftTap (int i) const noexcept { return (int) -leftOffsets[(std::size_t) i]; }
    int rightTap (int i) const noexcept { return (int) -rightOffsets[(std::size_t) i]; }

private:
    TapRing left, right;
    float sampleRate = 48000.0f;
    int preDelay = 1;
    bool undelayed = true;
    // Tap distances, negated: offsets from TapRing::now().
    std::array<std::ptrdiff_t, reverbtables::numReflections> leftOffsets {}, rightOffsets {};
};
} // namespace velmorafx
