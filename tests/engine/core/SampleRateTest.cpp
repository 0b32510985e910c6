// What a user sets in milliseconds, hertz or seconds means the same at every sample rate. At 48 kHz
// a missing or doubled rate scale can be exact by accident, so each module's table runs at 44.1, 96
// and (where it is cheap) 192 kHz, with settings chosen to fall on whole samples at every one of them.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "Doubler.h"
#include "EarlyReflections.h"
#include "EngineHarness.h"
#include "Reverb.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

namespace
{
constexpr double pi = 3.141592653589793;

using test::firstNonZero;

// A click (left, right) at sample 0 and silence, through an engine prepared at `rate` with `s`.
test::Output clickThrough (Engine& engine, float rate, const Settings& s, float left, float right, std::size_t length)
{
    engine.prepare (rate, s);
    return test::clickResponse (engine, s, left, right, length);
}

// Where an echo smeared over neighbouring samples by a fractional read sits: the centre of its
// first few samples, weighted by their size.
double arrival (const std::vector<float>& v)
{
    const std::size_t first = firstNonZero (v);
    double sum = 0.0, weighted = 0.0;
    for (std::size_t i = first; i < std::min (v.size(), first + 3); ++i)
    {
        sum += std::abs (v[i]);
        weighted += std::abs (v[i]) * (double) i;
    }
    return weighted / sum;
}

// Amplitude of the `hz` component of y[from …] over a whole number of cycles at `rate`.
double amplitudeAt (const std::vector<float>& y, std::size_t from, double hz, double rate)
{
    const auto cycles = std::floor ((double) (y.size() - from) * hz / rate);
    const auto n = (std::size_t) std::floor (cycles * rate / hz);
    double s = 0.0, c = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double phase = 2.0 * pi * hz * (double) i / rate;
        s += y[from + i] * std::sin (phase);
        c += y[from + i] * std::cos (phase);
    }
    return 2.0 * std::hypot (s, c) / (double) n;
}

// The cookbook 12 dB per octave edge (Q 0.7071) at `hz`, written out from the textbook formulas.
double cookbookEdge (bool highPass, double corner, double hz, double rate)
{
    const double w0 = 2.0 * pi * corner / rate, alpha = std::sin (w0) / (2.0 * 0.7071067811865476), c = std::cos (w0);
    const double b0 = highPass ? (1 + c) / 2 : (1 - c) / 2, b1 = highPass ? -(1 + c) : 1 - c;
    const std::complex<double> z = std::polar (1.0, -2.0 * pi * hz / rate);
    return std::abs ((b0 + b1 * z + b0 * z * z) / ((1 + alpha) - 2 * c * z + (1 - alpha) * z * z));
}

constexpr float rates[] = { 44100.0f, 96000.0f, 192000.0f };
} // namespace

// Delay times in milliseconds and notes, the stereo mode's 7 ms right-channel lag, and the plain
// loop's 150 Hz low-cut and 5200 Hz low-pass in the second repeat.
TEST (SampleRates, DelaysKeepTheirTimesAndLoopFilters)
{
    struct Row
    {
        int delay;
        int mode, division;
        float ms;
        double seconds;
    };
    const Row rows[] = {
        { 0, 0, 0, 250.0f, 0.25 }, // free time
        { 1, 0, 0, 40.0f, 0.04 },
        { 0, 1, 4, 0.0f, 0.5 }, // 1/4 at 120 bpm
        { 1, 1, 3, 0.0f, 0.25 }, // 1/8
    };
    for (const float rate : rates)
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, delay " << row.delay + 1 << ", " << row.seconds << " s");
            Settings s = test::soloSnapshot (row.delay);
            auto& d = row.delay == 0 ? s.delay1 : s.delay2;
            d.flavor = 0; // the plain mode returns the raw taps
            d.mode = row.mode;
            d.division = row.division;
            d.ms = row.ms;
            d.feedback = 0.5f;
            d.spatial = 0;
            const auto echo = (std::size_t) std::lround (row.seconds * rate);

            Engine engine;
            const auto out = clickThrough (engine, rate, s, 1.0f, 1.0f, 2 * echo + 4000);
            ASSERT_EQ (firstNonZero (out.left), echo);
            EXPECT_NEAR ((arrival (out.right) - (double) echo) / rate, 0.007, 0.02 / rate) << "the right channel's lag";

            const double cut = 1.0 - std::exp (-2.0 * pi * 150.0 / rate), low = 1.0 - std::exp (-2.0 * pi * 5200.0 / rate);
            EXPECT_NEAR (out.left[2 * echo] / out.left[echo], 0.5 * (1.0 - cut) * low * (row.delay == 0 ? 0.72 : 1.0), 1e-6);
        }
}

// Pre-delay and early reflections in milliseconds, the decay in seconds of every line, and the tail
// the engine keeps the reverb running for.
TEST (SampleRates, ReverbKeepsItsTimes)
{
    struct Row
    {
        int mode;
        float predelayMs, decay;
        double lowScale;
    };
    const Row rows[] = { { 0, 10.0f, 0.8f, 1.12 }, { 1, 50.0f, 3.0f, 1.716 }, { 2, 25.0f, 1.5f, 0.924 } };
    for (const float rate : rates)
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, mode " << row.mode << ", pre-delay " << row.predelayMs << " ms");
            Settings s = test::soloSnapshot (reverbPort);
            s.verbMode = row.mode;
            s.decay = row.decay;
            const auto length = (std::size_t) (0.1f * rate);
            Engine engine;
            s.predelay = 0.0f;
            const auto first = firstNonZero (clickThrough (engine, rate, s, 1.0f, 0.0f, length).left);
            s.predelay = row.predelayMs;
            const auto later = firstNonZero (clickThrough (engine, rate, s, 1.0f, 0.0f, length).left);
            EXPECT_EQ (later - first, (std::size_t) std::lround (row.predelayMs * 0.001 * rate)) << "pre-delay";
            EXPECT_NEAR ((double) engine.tailLength (reverbPort) / rate, std::max (row.lowScale, 1.0) * row.decay * 2.0 + 1.0,
                         1.0 / rate) << "tail";

            // Hall lines hold no allpass: each loses 60 dB in `decay` seconds, whatever its length in samples.
            if (row.mode == 1)
            {
                Reverb reverb;
                reverb.prepare (rate);
                reverb.update (s);
                for (const int k : { 0, 15 })
                {
                    const double loopSeconds = (double) reverb.lineLength (k) / rate;
                    EXPECT_NEAR (loopSeconds, (k == 0 ? 953.0 : 6749.0) * 1.25 / 48000.0, 1e-6) << "line " << k;
                    EXPECT_NEAR (reverb.decayGains (k).mid, std::exp (std::log (1.0e-3) * loopSeconds / row.decay), 1e-5) << "line " << k;
                }
            }
        }

    // The first and last reflection of each side: its time plus 5.2 ms (left) or 0.5 ms (right), and
    // the pre-delay, to the sample.
    for (const float rate : rates)
        for (const float predelayMs : { 0.0f, 20.0f })
        {
            EarlyReflections er;
            er.prepare (rate);
            er.update (predelayMs);
            const double p = predelayMs * 0.001;
            EXPECT_NEAR (er.leftTap (0) / (double) rate, (4.824 + 5.2) * 0.001 + p, 1.0 / rate) << rate;
            EXPECT_NEAR (er.rightTap (0) / (double) rate, (5.976 + 0.5) * 0.001 + p, 1.0 / rate) << rate;
            EXPECT_NEAR (er.leftTap (11) / (double) rate, (74.232 + 5.2) * 0.001 + p, 1.0 / rate) << rate;
            EXPECT_NEAR (er.rightTap (11) / (double) rate, (80.856 + 0.5) * 0.001 + p, 1.0 / rate) << rate;
        }
}

// The DC blocker after the shaper is a 20 Hz one-pole: a constant input falls by e^(−2π × 20 × t).
TEST (SampleRates, DistortionBlocksDcWithTheSameTimeConstant)
{
    for (const float rate : rates)
        for (const int character : { 0, 2 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, character " << character);
            Settings s = test::soloSnapshot (distortionPort);
            s.driveMode = character;
            s.drive = 0.1f;
            Engine engine;
            engine.requestPatch (patchOf ({ { inputPort, distortionPort }, { distortionPort, outputPort } }));
            engine.prepare (rate, s);
            const auto start = (std::size_t) (0.001f * rate), later = start + (std::size_t) (0.01f * rate);
            // The input goes on past `later` by the oversampling filters' reach.
            std::vector<float> l (later + 1 + Engine::latency, 0.05f), r (later + 1 + Engine::latency, 0.05f);
            test::run (engine, l, r, s);
            EXPECT_NEAR (l[later] / l[start], std::exp (-2.0 * pi * 20.0 * 0.01), 2e-3);
        }
}

// Voice times in milliseconds: without spread each voice is a plain delay of its time.
TEST (SampleRates, DoublerVoicesKeepTheirTimes)
{
    struct Row
    {
        float leftMs, rightMs;
    };
    for (const float rate : rates)
        for (const Row row : { Row { 20.0f, 30.0f }, Row { 50.0f, 10.0f } })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << row.leftMs << " / " << row.rightMs << " ms");
            Settings s = test::soloSnapshot (doublingPort);
            s.spread = 0.0f;
            s.doubleLeftMs = row.leftMs;
            s.doubleRightMs = row.rightMs;
            Engine engine;
            const auto out = clickThrough (engine, rate, s, 1.0f, 1.0f, (std::size_t) (0.06f * rate));
            EXPECT_EQ (firstNonZero (out.left), (std::size_t) std::lround (row.leftMs * 0.001 * rate));
            EXPECT_EQ (firstNonZero (out.right), (std::size_t) std::lround (row.rightMs * 0.001 * rate));
        }
}

// The voices swing by their depth in milliseconds at their rate in hertz: the delay a voice reads at
// follows its time plus depth × sin (2π f t), the right a quarter cycle ahead, over a quarter cycle.
TEST (SampleRates, DoublerVoicesSwingAtTheirRateAndDepth)
{
    struct Row
    {
        int mode;
        double depthMs, hz;
    };
    for (const float rate : rates)
        for (const Row row : { Row { 0, 1.5, 0.17 }, Row { 2, 7.0, 0.65 } })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, character " << row.mode);
            Settings s = test::soloSnapshot (doublingPort);
            s.doubleMode = row.mode;
            s.spread = 1.0f;
            Doubler doubler;
            doubler.prepare (rate);
            doubler.reset();
            doubler.update (s);
            // A ramp in: once the lines hold it, n − output is the delay in samples a voice reads at.
            const auto filled = (long) (0.08f * rate), quarter = (long) (rate / row.hz / 4.0);
            double worst = 0.0;
            for (long n = 0; n < filled + quarter; ++n)
            {
                doubler.advanceOscillator();
                const Stereo y = doubler.process ({ (float) n, (float) n });
                if (n < filled)
                    continue;
                const double phase = 2.0 * pi * row.hz * (double) (n + 1) / rate;
                const double leftMs = ((double) n - y.left) * 1000.0 / rate, rightMs = ((double) n - y.right) * 1000.0 / rate;
                worst = std::max ({ worst, std::abs (leftMs - (s.doubleLeftMs + row.depthMs * std::sin (phase))),
                                    std::abs (rightMs - (s.doubleRightMs + row.depthMs * std::cos (phase))) });
            }
            EXPECT_LT (worst, 0.005) << "ms";
        }
}

// The edges' corners in hertz: a sine at a 12 dB per octave corner comes out 3 dB down.
TEST (SampleRates, FilterEdgesKeepTheirCorners)
{
    struct Row
    {
        float hp, lp;
        double hz;
    };
    const Row rows[] = { { 20.0f, 1000.0f, 1000.0 }, { 1000.0f, 20000.0f, 1000.0 }, { 300.0f, 5000.0f, 5000.0 }, { 300.0f, 5000.0f, 300.0 } };
    for (const float rate : rates)
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, edges " << row.hp << " / " << row.lp << ", sine at " << row.hz);
            Settings s = test::soloSnapshot (filterPort);
            s.filterHP = row.hp;
            s.filterLP = row.lp;
            s.filterHPSlope = s.filterLPSlope = 0;
            Engine engine;
            engine.requestPatch (patchOf ({ { inputPort, filterPort }, { filterPort, outputPort } }));
            engine.prepare (rate, s);
            const auto length = (std::size_t) (0.3f * rate);
            std::vector<float> l (length), r (length, 0.0f);
            for (std::size_t i = 0; i < length; ++i)
                l[i] = 0.25f * (float) std::sin (2.0 * pi * row.hz * (double) i / rate);
            test::run (engine, l, r, s);
            const double expected = 0.25 * cookbookEdge (true, row.hp, row.hz, rate) * cookbookEdge (false, row.lp, row.hz, rate);
            EXPECT_NEAR (amplitudeAt (l, length / 2, row.hz, rate), expected, 2e-3 * expected);
        }
}

// The ducker's recovery in milliseconds: after a loud input stops, the wet signal comes back up
// through −9 dB (the envelope at half its full-depth level) at the same time at every rate.
TEST (SampleRates, DuckerRecoversInTheSameTime)
{
    auto recoveredAfter = [] (float rate, float recoveryMs) {
        Settings s = test::defaultSnapshot();
        s.on = {};
        s.insert[0] = true; // Delay 1 off in insert use passes the input to the wet sum at unity
        s.mix = 1.0f;
        s.duck = 1.0f;
        s.recovery = recoveryMs;
        Engine engine;
        engine.requestPatch (patchOf ({ { inputPort, delay1Port }, { delay1Port, outputPort } }));
        engine.prepare (rate, s);
        const auto loud = (std::size_t) (0.5f * rate);
        std::vector<float> l (loud + (std::size_t) (3.0f * recoveryMs * 0.001f * rate), 0.001f);
        std::fill (l.begin(), l.begin() + (long) loud, 0.5f);
        auto r = l;
        test::run (engine, l, r, s);
        std::size_t i = loud;
        while (i < l.size() && l[i] / 0.001f < std::pow (10.0f, -9.0f / 20.0f))
            ++i;
        return (double) (i - loud) / rate;
    };
    for (const float recoveryMs : { 100.0f, 600.0f })
    {
        // The envelope falls from 0.5 to 0.1 in ln 5 time constants; the gain follows 10 ms behind.
        const double expected = recoveryMs * 0.001 * std::log (5.0) + 0.01;
        EXPECT_NEAR (recoveredAfter (48000.0f, recoveryMs), expected, 0.005) << recoveryMs << " ms";
        // The envelope's single-precision steps drift by up to about 1 % at long recoveries and high rates.
        for (const float rate : rates)
            EXPECT_NEAR (recoveredAfter (rate, recoveryMs), expected, 0.005 + 0.02 * expected) << rate << " Hz, " << recoveryMs << " ms";
    }
}
