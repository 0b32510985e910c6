#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "EngineHarness.h"

using namespace velmorafx;

namespace
{
// Denormals flushed to zero, as the processor runs every block, so that silence empties the
// filters' memories within seconds.
struct FlushDenormals
{
#if defined(__SSE__)
    const unsigned int saved = _mm_getcsr();
    FlushDenormals() { _mm_setcsr (saved | 0x8040u); }
    ~FlushDenormals() { _mm_setcsr (saved); }
#endif
};

constexpr int burstLength = 9600, gapLength = 4 * 48000;

// A burst of noise, a gap, and the burst again, through one module alone, fully wet.
std::vector<float> burstsThrough (const Settings& s, int module, float gapLevel)
{
    const FlushDenormals flush;
    Engine engine;
    engine.requestPatch (test::patchOf ({ { inputPort, module }, { module, outputPort } }));
    engine.prepare (48000.0f, s);
    const auto burst = test::noise (burstLength, 3);
    std::vector<float> left = burst;
    for (int i = 0; i < gapLength; ++i)
        left.push_back (i % 2 == 0 ? gapLevel : -gapLevel);
    left.insert (left.end(), burst.begin(), burst.end());
    auto right = left;
    test::run (engine, left, right, s, 256);
    return left;
}
} // namespace

// The filter and the distortion stop working silence out once everything they keep is silent. Their
// sound must not tell: a burst's tail into exact silence, and the next burst after it, are what they
// are when the silence is a hum 400 dB down that keeps them working all along. And silence after
// sound comes out as exact silence within seconds, so that they, and what follows them, rest.
TEST (Resting, SilenceChangesNothingInTheFilterAndTheDistortion)
{
    struct Case
    {
        const char* what;
        int module;
        int character; // the distortion's
    };
    const Case cases[] = {
        { "filter", filterPort, 0 },
        { "Warm", distortionPort, 0 },
        { "Crunch", distortionPort, 1 },
        { "Fuzz", distortionPort, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Settings s = test::soloSnapshot (c.module);
        s.filterModern = true;
        s.filterHP = 200.0f;
        s.filterLP = 3000.0f;
        s.filterHPRes = 60.0f;
        s.filterLPRes = 80.0f;
        s.filterLPSlope = 2;
        s.driveMode = c.character;
        s.drive = 0.8f;
        const auto rested = burstsThrough (s, c.module, 0.0f);
        const auto working = burstsThrough (s, c.module, 1.0e-20f);
        ASSERT_EQ (rested.size(), working.size());
        float largest = 0.0f;
        for (std::size_t i = 0; i < rested.size(); ++i)
            largest = std::max (largest, std::abs (rested[i] - working[i]));
        EXPECT_LT (largest, 1.0e-6f);
        // The gap's last second, before what the distortion's linear-phase filters ring ahead of the
        // next burst.
        const auto lastSecondOfGap = rested.begin() + burstLength + gapLength - 48000 - 2 * Engine::latency;
        EXPECT_TRUE (std::all_of (lastSecondOfGap, lastSecondOfGap + 48000, [] (float y) { return y == 0.0f; }));
    }
}
