// A module at rest (its input silent, its tail run out) still follows its controls: when sound comes
// back it plays at what they say now, not at what they said when it went quiet.

#include <gtest/gtest.h>

#include <vector>

#include "EngineHarness.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

namespace
{
constexpr float rate = 48000.0f;

using test::firstNonZero;

// A click on both channels and `length` samples in all, through a prepared engine.
test::Output click (Engine& engine, const Settings& s, std::size_t length) { return test::clickResponse (engine, s, 1.0f, 1.0f, length); }

void silence (Engine& engine, const Settings& s, std::size_t length)
{
    std::vector<float> left (length), right (length);
    test::run (engine, left, right, s);
}

std::size_t samples (float ms) { return (std::size_t) std::lround (ms * 0.001f * rate); }
} // namespace

// A click, its echo and the delay's tail at one time; the time changed while the delay rests; then a
// click again: its echo comes at the new time, to the sample, shorter or longer.
TEST (ChangedWhileResting, ADelayEchoesAtTheTimeSetWhileItRested)
{
    struct Row
    {
        float beforeMs, afterMs;
    };
    for (const int n : { 0, 1 })
        for (const Row row : { Row { 250.0f, 50.0f }, Row { 100.0f, 150.0f } })
        {
            SCOPED_TRACE (testing::Message() << "delay " << n + 1 << ", " << row.beforeMs << " ms to " << row.afterMs << " ms");
            Settings s = test::soloSnapshot (n);
            auto& d = n == 0 ? s.delay1 : s.delay2;
            d.flavor = 0; // the plain mode returns the raw taps
            d.mode = 0;
            d.feedback = 0.0f;
            d.spatial = 2;
            d.ms = std::max (row.beforeMs, row.afterMs); // lines that hold both times
            Engine engine;
            engine.requestPatch (patchOf ({ { inputPort, n }, { n, outputPort } }));
            engine.prepare (rate, s);

            d.ms = row.beforeMs;
            const auto first = click (engine, s, samples (row.beforeMs) + samples (400.0f));
            ASSERT_EQ (firstNonZero (first.left), samples (row.beforeMs));
            ASSERT_EQ (engine.remainingTail (n), 0) << "the delay still runs";

            d.ms = row.afterMs;
            silence (engine, s, samples (500.0f));
            ASSERT_EQ (engine.remainingTail (n), 0) << "silence woke the delay";
            const auto second = click (engine, s, samples (row.afterMs) + samples (50.0f));
            EXPECT_EQ (firstNonZero (second.left), samples (row.afterMs));
            EXPECT_EQ (firstNonZero (second.right), samples (row.afterMs));
        }
}

// The doubler without spread is a pure delay of each voice's time. Voice times changed while it rests
// are where it starts when sound comes back, without gliding from the old ones.
TEST (ChangedWhileResting, ADoublerStartsAtTheVoiceTimesSetWhileItRested)
{
    Settings s = test::soloSnapshot (doublingPort);
    s.spread = 0.0f;
    s.doubleLeftMs = 20.0f;
    s.doubleRightMs = 30.0f;
    Engine engine;
    engine.requestPatch (patchOf ({ { inputPort, doublingPort }, { doublingPort, outputPort } }));
    engine.prepare (rate, s);
    const auto first = click (engine, s, samples (300.0f));
    ASSERT_EQ (firstNonZero (first.left), samples (20.0f));
    ASSERT_EQ (firstNonZero (first.right), samples (30.0f));
    ASSERT_EQ (engine.remainingTail (doublingPort), 0) << "the doubler still runs";

    s.doubleLeftMs = 50.0f;
    s.doubleRightMs = 10.0f;
    silence (engine, s, samples (300.0f));
    const auto second = click (engine, s, samples (80.0f));
    EXPECT_EQ (firstNonZero (second.left), samples (50.0f));
    EXPECT_EQ (firstNonZero (second.right), samples (10.0f));
}
