/*
 * Feeds hostile input through nine routings with extreme settings and requires finite output of
 * limited size. The input mixes noise, NaN, infinities and full-scale square waves, and is the
 * same on every run because it grows from a seed. Each routing gets its own engine, so nothing
 * left over from one can reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineHarness.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

namespace
{
// Noise with bursts of NaN, infinities and full-scale square waves.
std::vector<float> hostileInput (std::size_t n, std::uint32_t seed)
{
    std::vector<float> v (n);
    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), 1.0f, -1.0f };
    for (std::size_t i = 0; i < n; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits over 2^23 give 0 up to 2, so the noise lies from -0.5 to just under 0.5.
        v[i] = ((float) (seed >> 8) / 8388608.0f - 1.0f) * 0.5f;
        // Each special lasts 7 samples: in the first burst 0 to 6 are NaN and 7 to 13 infinity.
        // This test comes first because every second burst falls on the start of a square wave.
        if (i % 4800 < 64)
            v[i] = specials[(i / 7) % 5];
        else if (i % 9600 < 2400)
            v[i] = (i / 24) % 2 == 0 ? 1.0f : -1.0f;
    }
    return v;
}
} // namespace

TEST (Robustness, EveryRoutingWithAllSixOnStaysFiniteAndBounded)
{
    const Patch routings[] = {
        Patch::fromWord (parallelPatchWord),
        patchOf ({ { 6, 4 }, { 4, 2 }, { 2, 7 } }),
        patchOf ({ { 6, 3 }, { 3, 5 }, { 5, 7 } }),
        patchOf ({ { 6, 1 }, { 1, 2 }, { 1, 3 }, { 2, 7 }, { 3, 7 } }),
        patchOf ({ { 6, 3 }, { 3, 4 }, { 4, 0 }, { 0, 1 }, { 1, 5 }, { 5, 2 }, { 2, 7 } }),
        patchOf ({ { 6, 2 }, { 2, 4 }, { 4, 7 } }),
        // custom: everything fed from the input and summed at the output, a diamond, a reversed chain
        patchOf ({ { 6, 0 }, { 6, 1 }, { 6, 2 }, { 6, 3 }, { 6, 4 }, { 6, 5 }, { 0, 7 }, { 1, 7 }, { 2, 7 }, { 3, 7 }, { 4, 7 }, { 5, 7 } }),
        patchOf ({ { 6, 0 }, { 0, 1 }, { 0, 2 }, { 1, 3 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 7 }, { 2, 7 } }),
        patchOf ({ { 6, 2 }, { 2, 5 }, { 5, 1 }, { 1, 0 }, { 0, 4 }, { 4, 3 }, { 3, 7 } }),
    };

    Settings s = test::defaultSnapshot();
    s.on = { true, true, true, true, true, true };
    s.insert = { true, false, true, false, false, true };
    // 10^(6/20), a gain of +6 dB.
    s.level = { 1.9952623f, 1.9952623f, 1.9952623f, 1.9952623f, 1.9952623f, 1.9952623f };
    s.delay1.feedback = s.delay2.feedback = 0.75f;
    s.delay2.spatial = 1;
    s.decay = 8.0f;
    s.verbMode = 1;
    s.filterHPRes = s.filterLPRes = 100.0f;
    s.drive = 1.0f;
    s.driveMode = 2;
    s.doubleMode = 2;
    s.mix = 0.7f;
    s.input = 12.0f;

    for (std::size_t r = 0; r < std::size (routings); ++r)
    {
        SCOPED_TRACE (testing::Message() << "routing " << r);
        ASSERT_TRUE (routings[r].valid());
        Engine engine;
        engine.requestPatch (routings[r]);
        engine.prepare (48000.0f, s);
        auto left = hostileInput (48000, 1 + (std::uint32_t) r), right = hostileInput (48000, 99 + (std::uint32_t) r);
        test::run (engine, left, right, s, 256);
        float peak = 0.0f;
        for (std::size_t i = 0; i < left.size(); ++i)
        {
            // Must come before the peak: std::max compares, and a NaN loses every comparison, so
            // it would slip through unseen.
            ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << "sample " << i;
            peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
        }
        EXPECT_LT (peak, 32.0f); // six modules summed at +6 dB from a +12 dB input reach ~14
    }
}
