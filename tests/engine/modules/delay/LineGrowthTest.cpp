#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EngineHarness.h"
#include "LineGrowth.h"

using namespace velmorafx;

namespace
{
constexpr float rate = 48000.0f;

void offerLines (Delay& d, int length)
{
    auto lines = std::make_unique<DelayLines>();
    lines->resize (length);
    d.lineHandover().offer (std::move (lines));
}

// `n` samples of delay `d`, left and right interleaved, input `x (i)` from sample `from` on, the time
// gliding as the engine moves it.
template <typename Input>
std::vector<float> play (Delay& d, int from, int n, Input x)
{
    std::vector<float> out;
    for (int i = from; i < from + n; ++i)
    {
        d.advanceTime();
        const Stereo y = d.process (Stereo { x (i), -x (i) });
        out.push_back (y.left);
        out.push_back (y.right);
    }
    return out;
}

float largestStep (const std::vector<float>& y)
{
    float step = 0.0f;
    for (std::size_t i = 2; i < y.size(); ++i)
        step = std::max (step, std::abs (y[i] - y[i - 2]));
    return step;
}
} // namespace

// Lines taken over hold what the lines they replace held: every read within the old length gives
// the same sample, also after the old lines have wrapped around many times. Played live, the
// history moves a part a block while the old lines play on; a reset in the middle of a move starts
// it again from silence.
TEST (LineGrowth, LongerLinesKeepTheHistoryTheyReplace)
{
    const auto noise = [] (int i) { return std::sin (0.37f * (float) i) * std::sin (0.0013f * (float) i); };
    for (const int voicing : { 0, 1 })
        for (const auto taking : { LineTaking::whole, LineTaking::inParts })
        {
            SCOPED_TRACE (taking == LineTaking::whole ? "at once" : "in parts");
            Delay grown, longAlready;
            grown.prepare (rate, 150000);
            longAlready.prepare (rate, 600000);
            for (Delay* d : { &grown, &longAlready })
            {
                d->update (voicing, 50.0f, 0.5f, 0, 30000.0f);
                d->snapTime();
            }

            int at = 0;
            int blocks = 0;
            auto bothPlay = [&] (int n) {
                for (const int end = at + n; at < end; at += 512, ++blocks)
                {
                    grown.takeOfferedLines (512, taking);
                    EXPECT_EQ (play (grown, at, 512, noise), play (longAlready, at, 512, noise));
                }
            };
            bothPlay (450048);
            EXPECT_EQ (grown.lineLength(), 150000) << "nothing on offer";

            offerLines (grown, 300000);
            blocks = 0;
            while (grown.lineLength() == 150000 && blocks < 100)
                bothPlay (512);
            EXPECT_EQ (grown.lineLength(), 300000);
            EXPECT_EQ (blocks, taking == LineTaking::whole ? 1 : 3) << "150000 samples and those written meanwhile, at least 65536 a block";
            bothPlay (40448);
            for (Delay* d : { &grown, &longAlready })
                d->update (voicing, 50.0f, 0.5f, 0, 140000.0f);
            bothPlay (160256);

            grown.lineHandover().collect();
            offerLines (grown, 500000);
            bothPlay (1024);
            for (Delay* d : { &grown, &longAlready })
                d->reset();
            bothPlay (40960);
            EXPECT_EQ (grown.lineLength(), 500000);
            for (Delay* d : { &grown, &longAlready })
                d->update (voicing, 50.0f, 0.5f, 0, 400000.0f);
            bothPlay (400384);
        }
}

// A time beyond the lines waits at their end, gliding there as any time change does; once longer
// lines come in it glides on to what was asked. Past the history taken over lies silence, faded in:
// the steps stay those of the same glide over a history kept all along (a 50 Hz hum, so the fade's
// share shows), where the silence unfaded would step by the hum's whole 0.5.
TEST (LineGrowth, ATimeBeyondTheLinesWaitsAtTheirEndThenGlidesOn)
{
    const auto hum = [] (int i) { return 0.5f * (float) std::sin (twoPi * 50.0 * i / rate); };
    const float lag = stereoLag (rate);
    const double end = 48000.0 - 2.0 - historyFade (rate) - lag;

    Delay limited, longAlready;
    limited.prepare (rate, 48000);
    longAlready.prepare (rate, 200000);
    limited.update (0, 50.0f, 0.0f, 0, 1000.0f);
    longAlready.update (0, 50.0f, 0.0f, 0, 1000.0f);
    limited.snapTime();
    longAlready.snapTime();
    play (limited, 0, 100000, hum);
    play (longAlready, 0, 100000, hum);

    limited.update (0, 50.0f, 0.0f, 0, 80000.0f);
    EXPECT_EQ (limited.timeTarget, end);
    longAlready.update (0, 50.0f, 0.0f, 0, (float) end);
    const auto waiting = play (limited, 100000, 40000, hum);
    EXPECT_EQ (waiting, play (longAlready, 100000, 40000, hum)) << "the same glide up to the lines' end";
    EXPECT_NEAR (limited.currentTime(), end, 1.0e-3);

    offerLines (limited, 160000);
    limited.takeOfferedLines (512, LineTaking::whole);
    EXPECT_EQ (limited.timeTarget, 80000.0);
    longAlready.update (0, 50.0f, 0.0f, 0, 80000.0f);
    const auto grown = play (limited, 140000, 60000, hum);
    const auto kept = play (longAlready, 140000, 60000, hum);
    EXPECT_NEAR (limited.currentTime(), 80000.0, 1.0e-3);
    EXPECT_GT (largestStep (kept), 0.0f);
    EXPECT_LE (largestStep (grown), 1.2f * largestStep (kept));
    EXPECT_EQ (grown.back(), kept.back()) << "new echoes land where they would have";
    EXPECT_EQ (grown[grown.size() - 2], kept[kept.size() - 2]);
}

// The engine's lines fit the settings it was prepared for; growth offers lines only when a setting
// or the tempo reads further back, and the engine takes them at its next block.
TEST (LineGrowth, EngineLinesFollowTheSettingsAndTheTempo)
{
    Engine engine;
    // Offline, a block takes longer lines over whole (the parts of a live move: above).
    engine.setOffline (true);
    LineGrowth growth { engine };
    Settings s = test::soloSnapshot (delay1Port);
    s.delay1.mode = 1;
    s.delay1.division = 4; // 1/4: 0.5 s at 120
    growth.grow (s, 120.0f);
    growth.prepare (rate, s);
    const int prepared = engine.delay (0).lineLength();
    EXPECT_EQ (prepared, lineLengthFor (neededLineLength (s, 0, 120.0f, rate), rate));
    EXPECT_LT (prepared, (int) (1.1f * rate));

    std::vector<float> left (512), right (512);
    auto block = [&] (float bpm) {
        engine.process (left.data(), right.data(), 512, s, bpm);
        return engine.delay (0).lineLength();
    };
    growth.grow (s, 70.0f);
    EXPECT_EQ (block (70.0f), prepared) << "a slower tempo within the headroom";

    growth.grow (s, 20.0f);
    EXPECT_GT (block (20.0f), prepared);
    EXPECT_EQ (engine.delay (0).timeTarget, 144000.0);

    s.delay1.mode = 0;
    s.delay1.ms = 18000.0f;
    growth.grow (s, 20.0f);
    EXPECT_GE (block (20.0f), neededLineLength (s, 0, 20.0f, rate));
    EXPECT_EQ (engine.delay (0).timeTarget, 18.0 * rate);
}
