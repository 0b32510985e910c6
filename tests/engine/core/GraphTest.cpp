#include <gtest/gtest.h>

#include <cmath>

#include "EngineHarness.h"
#include "LineGrowth.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

namespace
{
// An engine at 48 kHz whose wet output alone reaches the outputs (mix fully wet, every module off).
struct Graph : ::testing::Test
{
    Engine engine;
    Settings s = test::defaultSnapshot();

    void SetUp() override
    {
        s.on = {};
        s.mix = 1.0f;
    }

    void start (const Patch& patch)
    {
        engine.requestPatch (patch);
        engine.prepare (48000.0f, s);
    }

    // Steady input of `level` on both channels; returns the left output of the last sample.
    float steady (float level, int samples)
    {
        std::vector<float> l ((size_t) samples, level), r ((size_t) samples, level);
        test::run (engine, l, r, s);
        return l.back();
    }
};
} // namespace

TEST_F (Graph, InsertUseSwitchedOffPassesTheDrySumAtUnity)
{
    s.insert[0] = true;
    s.level[0] = 0.5f; // no level while the module is off
    start (patchOf ({ { 6, 0 }, { 0, 7 } }));
    EXPECT_NEAR (steady (0.3f, 256), 0.3f, 1.0e-6f);
}

TEST_F (Graph, ReturnUseSwitchedOffCarriesNothing)
{
    start (patchOf ({ { 6, 0 }, { 0, 7 } }));
    EXPECT_EQ (steady (0.3f, 256), 0.0f);
}

TEST_F (Graph, FilterOffPassesItsInputButNoFlag)
{
    s.level[3] = 0.5f;
    start (patchOf ({ { 6, 3 }, { 3, 7 } }));
    EXPECT_EQ (steady (0.3f, 256), 0.0f) << "a chain of switched-off modules leaks no dry signal";

    s.insert[0] = true;
    start (patchOf ({ { 6, 0 }, { 0, 3 }, { 3, 7 } }));
    EXPECT_NEAR (steady (0.3f, 256), 0.3f, 1.0e-6f) << "unchanged, level ignored";

    s.on[3] = true;
    s.amount[3] = 0.0f;
    start (patchOf ({ { 6, 0 }, { 0, 3 }, { 3, 7 } }));
    EXPECT_NEAR (steady (0.3f, 256), 0.15f, 1.0e-6f) << "switched on at amount 0: level × input";
}

TEST_F (Graph, SwitchingADelayOffCutsItsInputButNotItsRepeats)
{
    for (const bool insert : { false, true })
    {
        SCOPED_TRACE (insert ? "insert use" : "return use");
        s.on[0] = true;
        s.insert[0] = insert;
        s.amount[0] = 0.5f;
        s.level[0] = 0.8f;
        s.delay1.flavor = 0; // plain repeats keep the arithmetic simple
        s.delay1.mode = 0;
        s.delay1.ms = 10.0f;
        s.delay1.feedback = 0.5f;
        start (patchOf ({ { 6, 0 }, { 0, 7 } }));

        std::vector<float> l (4800, 0.0f), r (4800, 0.0f);
        l[0] = 1.0f;
        engine.process (l.data(), r.data(), 64, s, 120.0f);

        s.on[0] = false; // from here the input no longer reaches the lines
        std::vector<float> tailL (l.begin() + 64, l.end()), tailR (r.begin() + 64, r.end());
        tailL[2100] = 0.25f; // input once switched off (between repeats): dry only (insert use) or nothing (return use)
        engine.process (tailL.data(), tailR.data(), (int) tailL.size(), s, 120.0f);

        EXPECT_NEAR (tailL[2100 + Engine::latency], insert ? 0.25f : 0.0f, 0.02f);
        float repeats = 0.0f;
        for (std::size_t i = 1000; i < tailL.size(); ++i)
            repeats = std::max (repeats, std::abs (tailL[i]));
        EXPECT_GT (repeats, 0.01f) << "the repeats keep sounding at amount × level";
        EXPECT_LT (repeats, 0.5f * 0.8f);
        EXPECT_GT (engine.remainingTail (0), 0);
    }
}

TEST_F (Graph, UpdateLimitsLevels)
{
    s.level = { 2.5f, std::numeric_limits<float>::infinity(), -1.0f, std::nanf (""), 1.2f, 0.4f };
    start (Patch::fromWord (parallelPatchWord));
    EXPECT_EQ (engine.moduleLevels(), (std::array<float, 6> { 1.9952623f, 1.0f, 0.0f, 1.0f, 1.2f, 0.4f }));
}

TEST_F (Graph, TailCounterGatesAModuleAfterSilence)
{
    s.on[0] = true;
    s.delay1.mode = 0;
    s.delay1.ms = 10.0f;
    s.delay1.feedback = 0.0f;
    start (patchOf ({ { 6, 0 }, { 0, 7 } }));
    const auto tail = engine.tailLength (0);
    EXPECT_EQ (tail, 480 + 336 + 4800); // one repeat of 10 ms, on the right 7 ms later, plus 0.1 s

    std::vector<float> l (64, 0.0f), r (64, 0.0f);
    l[0] = 1.0f;
    engine.process (l.data(), r.data(), 64, s, 120.0f);
    EXPECT_EQ (engine.remainingTail (0), tail - 64);

    std::vector<float> silence ((size_t) tail, 0.0f), silenceRight ((size_t) tail, 0.0f);
    test::run (engine, silence, silenceRight, s);
    EXPECT_EQ (engine.remainingTail (0), 0);
}

// The wet path ducks by 18 dB × duck × the input envelope ÷ 0.2, at most the full 18 dB × duck.
TEST_F (Graph, DuckerLowersTheWetInProportionAndRecovers)
{
    s.insert[0] = true;
    s.recovery = 100.0f;
    struct Case
    {
        float level, duck, db;
    };
    for (const Case c : { Case { 0.5f, 0.0f, 0.0f }, Case { 0.05f, 0.6f, -2.7f }, Case { 0.1f, 1.0f, -9.0f },
                          Case { 0.2f, 0.5f, -9.0f }, Case { 0.5f, 1.0f, -18.0f } })
    {
        s.duck = c.duck;
        start (patchOf ({ { 6, 0 }, { 0, 7 } }));
        EXPECT_NEAR (steady (c.level, 48000) / c.level, std::pow (10.0f, c.db / 20.0f), 1.0e-3f)
            << "level " << c.level << ", duck " << c.duck;
    }

    // After the input falls from full depth to a whisper the gain comes back with the recovery time constant.
    const float early = steady (0.001f, 480) / 0.001f;
    const float later = steady (0.001f, 48000) / 0.001f;
    EXPECT_LT (early, 0.5f);
    EXPECT_GT (later, 0.95f);
}

TEST (Timing, DelayTimeTargetsFromTempoAndFreeTime)
{
    struct Case
    {
        const char* what;
        int mode, division, feel;
        float ms, bpm;
        double expected;
    };
    const Case cases[] = {
        { "1/4 at 120", 1, 4, 0, 0, 120, 24000 },
        { "dotted 1/4", 1, 4, 1, 0, 120, 36000 },
        { "triplet 1/4", 1, 4, 2, 0, 120, 16000 },
        { "1/1 at 20", 1, 6, 0, 0, 20, 576000 },
        { "dotted 1/1 at 20 is the longest", 1, 6, 1, 0, 20, 864000 },
        { "free 1 ms", 0, 4, 0, 1, 120, 48 },
        { "free 0 ms is one sample", 0, 4, 0, 0, 120, 1 },
    };
    for (const auto& c : cases)
    {
        Engine engine;
        engine.setOffline (true); // longer lines taken over in the first block
        LineGrowth growth { engine };
        Settings s = test::defaultSnapshot();
        s.delay1.mode = c.mode;
        s.delay1.division = c.division;
        s.delay1.feel = c.feel;
        s.delay1.ms = c.ms;
        growth.prepare (48000.0f, s);
        // The slow tempos read further back than the lines made for 120 at prepare.
        growth.grow (s, c.bpm);
        float left = 0.0f, right = 0.0f;
        engine.process (&left, &right, 1, s, c.bpm);
        EXPECT_NEAR (engine.delay (0).timeTarget, c.expected, 1.0e-3) << c.what;
    }
}
