#include "EarlyReflections.h"

#include "Quad.h"

namespace velmorafx
{
using namespace reverbtables;

void EarlyReflections::prepare (float rate)
{
    sampleRate = rate;
    const int size = (int) (preDelaySeconds * (double) rate) + ringGuard;
    left.resize (size);
    right.resize (size);
}

void EarlyReflections::reset() noexcept
{
    left.clear();
    right.clear();
}

void EarlyReflections::update (float predelayMs) noexcept
{
    const int size = left.size();
    const float samplesPerMs = 0.001f * sampleRate;
    preDelay = ringDistance (predelayMs * samplesPerMs, size);
    // Under about one sample (0.021 ms at 48 kHz) the diffusers take the input as it arrives rather than
    // one sample late.
    undelayed = predelayMs < 0.021f;
    for (std::size_t i = 0; i < numReflections; ++i)
    {
        leftTaps[i] = ringDistance ((reflectionLeftMs[i] + predelayMs + reflectionLeftOffsetMs) * samplesPerMs, size);
        rightTaps[i] = ringDistance ((reflectionRightMs[i] + predelayMs + reflectionRightOffsetMs) * samplesPerMs, size);
    }
}

void EarlyReflections::process (const float* inLeft, const float* inRight, int n, Output& out) noexcept
{
    copyFloats (inLeft, n, left.next());
    copyFloats (inRight, n, right.next());

    // The pre-delay reads the lines as they were before this span, the taps with it: a tap of
    // one sample returns the sample just written.
    const int distance = undelayed ? 0 : preDelay;
    copyFloats (left.back (distance), n, out.delayed.left);
    copyFloats (right.back (distance), n, out.delayed.right);

    // Σ gain × (own tap + 0.28 × other tap), gathered as two sums, each in four partial sums of
    // three taps, four samples at a time.
    static_assert (numReflections == 12, "the taps are summed in three rows of four");
    std::array<const float*, numReflections> tapL, tapR;
    std::array<Quad, numReflections> gain;
    for (std::size_t t = 0; t < numReflections; ++t)
    {
        tapL[t] = left.back (leftTaps[t] - 1);
        tapR[t] = right.back (rightTaps[t] - 1);
        gain[t] = splat (reflectionGains[t]);
    }
    const Quad crossFeed = splat (reflectionCrossFeed);
    for (int i = 0; i < n; i += 4)
    {
        Quad partL[4], partR[4];
        for (std::size_t j = 0; j < 4; ++j)
        {
            partL[j] = gain[j] * loadQuad (tapL[j] + i) + gain[j + 4] * loadQuad (tapL[j + 4] + i)
                       + gain[j + 8] * loadQuad (tapL[j + 8] + i);
            partR[j] = gain[j] * loadQuad (tapR[j] + i) + gain[j + 4] * loadQuad (tapR[j + 4] + i)
                       + gain[j + 8] * loadQuad (tapR[j + 8] + i);
        }
        const Quad sumL = (partL[0] + partL[1]) + (partL[2] + partL[3]);
        const Quad sumR = (partR[0] + partR[1]) + (partR[2] + partR[3]);
        storeQuad (out.early.left + i, sumL + crossFeed * sumR);
        storeQuad (out.early.right + i, sumR + crossFeed * sumL);
    }
    left.advance (n);
    right.advance (n);
}
} // namespace velmorafx
