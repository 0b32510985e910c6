#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <random>
#include <vector>

#include "EngineHarness.h"
#include "Hadamard.h"
#include "Reverb.h"
#include "ReverbTone.h"

using namespace velmorafx;

namespace
{
enum Mode
{
    room = 0,
    hall = 1,
    plate = 2
};

Settings reverbSettings (int verbMode, float decay, float predelay = 0.0f)
{
    Settings s = test::soloSnapshot (reverbPort);
    s.verbMode = verbMode;
    s.decay = decay;
    s.predelay = predelay;
    return s;
}

// A reverb prepared and updated for one setting, driven sample by sample.
struct ReverbRig
{
    Reverb reverb;
    Settings settings;

    ReverbRig (float sampleRate, const Settings& s) : settings (s)
    {
        reverb.prepare (sampleRate);
        reverb.update (settings);
    }

    // Runs `n` samples of `input` (then silence) and returns the output.
    std::vector<Stereo> run (std::size_t n, const std::vector<Stereo>& input = {})
    {
        std::vector<Stereo> out (n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = reverb.process (i < input.size() ? input[i] : Stereo {});
        return out;
    }
};

std::size_t firstAudible (const std::vector<Stereo>& y)
{
    for (std::size_t i = 0; i < y.size(); ++i)
        if (y[i].left != 0.0f || y[i].right != 0.0f)
            return i;
    return y.size();
}
} // namespace

TEST (Reverb, HadamardTransformMatchesItsMatrix)
{
    std::mt19937 random (7);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    std::array<float, 16> x;
    for (auto& v : x)
        v = value (random);

    Quad byRows[4];
    for (unsigned r = 0; r < 4; ++r)
        byRows[r] = loadQuad (x.data() + 4 * r);
    walshHadamardByColumns (byRows);
    for (unsigned k = 0; k < 16; ++k)
    {
        double expected = 0.0;
        for (unsigned j = 0; j < 16; ++j)
            expected += (std::bitset<4> (k & j).count() % 2 == 0 ? 1.0 : -1.0) * x[j];
        EXPECT_NEAR (byRows[k % 4][k / 4], expected, 1e-5) << "row " << k;
    }
}

TEST (Reverb, LineLengthsAndReadDistancesAt48k)
{
    ReverbRig roomRig (48000.0f, reverbSettings (room, 2.3f));
    EXPECT_NEAR (roomRig.reverb.lineLength (0), 396.448f, 1e-3f);
    EXPECT_EQ (roomRig.reverb.lineReadDistance (0), 396);

    ReverbRig hallRig (48000.0f, reverbSettings (hall, 2.3f));
    EXPECT_FLOAT_EQ (hallRig.reverb.lineLength (15), 8436.25f);
    EXPECT_EQ (hallRig.reverb.lineRingSize (15), 9135);
}

TEST (Reverb, RingSizesFollowTheSampleRate)
{
    struct Case
    {
        float rate;
        int preDelay, inputDiffuser, lineDiffuser, line0, line15;
    };
    for (const Case c : { Case { 44100.0f, 15483, 2650, 665, 1206, 8394 },
                          Case { 48000.0f, 16852, 2884, 724, 1310, 9135 },
                          Case { 96000.0f, 33700, 5764, 1444, 2597, 18246 },
                          Case { 192000.0f, 67396, 11524, 2884, 5170, 36468 } })
    {
        SCOPED_TRACE (c.rate);
        Reverb r;
        r.prepare (c.rate);
        EXPECT_EQ (r.earlyReflections().ringSize(), c.preDelay);
        EXPECT_EQ (r.inputDiffuserRingSize(), c.inputDiffuser);
        EXPECT_EQ (r.lineDiffuserRingSize(), c.lineDiffuser);
        EXPECT_EQ (r.lineRingSize (0), c.line0);
        EXPECT_EQ (r.lineRingSize (15), c.line15);
    }
}

TEST (Reverb, DecayGainsSplitTheDecayByBand)
{
    // Plate line 0: L = 619.45 plus the 113-sample line allpass, at 2.3 s.
    ReverbRig plateRig (48000.0f, reverbSettings (plate, 2.3f));
    EXPECT_NEAR (plateRig.reverb.lineLength (0), 619.45f, 1e-3f);
    EXPECT_NEAR (plateRig.reverb.decayGains (0).mid, 0.955205f, 1e-5f);

    // Each band decays 60 dB in `decay` × its scale over the loop of a line: the line itself, plus its
    // allpass in Room and Plate. Lengths and allpass delays in samples at 48 kHz.
    constexpr double lineLengths[16] = { 953,  1361, 1699, 1999, 2377, 2683, 3083, 3469,
                                         3889, 4253, 4651, 5059, 5471, 5881, 6301, 6749 };
    constexpr double allpassDelays[16] = { 113, 157, 199, 241, 283, 331, 373, 419, 461, 503, 547, 587, 631, 659, 691, 719 };
    struct Case
    {
        int mode;
        float decay;
        double lowScale, highScale, lowHz, highHz, lengthScale;
        bool allpass;
    };
    const Case cases[] = {
        { room, 0.82f, 1.12, 0.71392, 160.746, 2823.71, 0.416, true },
        { hall, 4.4f, 1.716, 0.792, 283.5, 2640, 1.25, false },
        { plate, 2.3f, 0.924, 0.64, 150.255, 4452, 0.65, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode);
        ReverbRig rig (48000.0f, reverbSettings (c.mode, c.decay));
        const auto& environment = reverbtables::environments[(std::size_t) c.mode];
        EXPECT_FLOAT_EQ (environment.lowScale, (float) c.lowScale);
        EXPECT_FLOAT_EQ (environment.highScale, (float) c.highScale);
        EXPECT_FLOAT_EQ (environment.lowHz, (float) c.lowHz);
        EXPECT_FLOAT_EQ (environment.highHz, (float) c.highHz);

        for (int k = 0; k < 16; ++k)
        {
            const double loop = lineLengths[k] * c.lengthScale + (c.allpass ? allpassDelays[k] : 0.0);
            const double v = std::log (1.0e-3) * loop / 48000.0;
            const auto g = rig.reverb.decayGains (k);
            EXPECT_NEAR (g.mid, std::exp (v / c.decay), 1e-5) << "line " << k;
            EXPECT_NEAR (g.low, std::exp (v / (c.decay * c.lowScale)), 1e-5) << "line " << k;
            EXPECT_NEAR (g.high, std::exp (v / (c.decay * c.highScale)), 1e-5) << "line " << k;
        }
    }
}

TEST (Reverb, PredelayDelaysTheLateSound)
{
    // A left impulse reaches the output first through the Room's line 0, 396 samples on; the
    // early reflections only start at 480.
    struct Case
    {
        float predelayMs;
        std::size_t firstOutput;
    };
    for (const Case c : { Case { 0.0f, 396 }, Case { 0.02f, 396 }, Case { 1.0f, 396 + 48 }, Case { 2.5f, 396 + 120 } })
    {
        SCOPED_TRACE (c.predelayMs);
        ReverbRig rig (48000.0f, reverbSettings (room, 2.3f, c.predelayMs));
        EXPECT_EQ (firstAudible (rig.run (1000, { { 1.0f, 0.0f } })), c.firstOutput);
    }
}

TEST (Reverb, EarlyReflectionsLandAtTheTapsOfTheImpulsesSide)
{
    // Tap distances at 48 kHz without pre-delay: the left times plus 5.2 ms, the right ones plus 0.5 ms.
    constexpr std::array<int, 12> leftTaps48k { 481, 626, 792, 979, 1207, 1435, 1705, 2009, 2368, 2804, 3301, 3813 };
    constexpr std::array<int, 12> rightTaps48k { 311, 497, 691, 878, 1099, 1368, 1659, 1997, 2384, 2848, 3366, 3905 };
    constexpr std::array<float, 12> gains { 0.33f, 0.28f, -0.24f, 0.22f, 0.19f, -0.17f,
                                            0.15f, 0.13f, -0.11f, 0.095f, 0.08f, -0.065f };
    for (const bool fromLeft : { true, false })
    {
        SCOPED_TRACE (fromLeft ? "left impulse" : "right impulse");
        EarlyReflections er;
        er.prepare (48000.0f);
        er.update (0.0f);
        std::vector<Stereo> e (5000);
        for (std::size_t n = 0; n < e.size(); ++n)
            e[n] = er.process (n == 0 ? Stereo { fromLeft ? 1.0f : 0.0f, fromLeft ? 0.0f : 1.0f } : Stereo {}).early;

        std::vector<float> own (e.size()), other (e.size());
        for (std::size_t n = 0; n < e.size(); ++n)
        {
            own[n] = fromLeft ? e[n].left : e[n].right;
            other[n] = fromLeft ? e[n].right : e[n].left;
        }
        // A tap of T samples returns the input of T − 1 samples before.
        const auto& taps = fromLeft ? leftTaps48k : rightTaps48k;
        std::vector<float> expected (e.size(), 0.0f);
        for (std::size_t i = 0; i < 12; ++i)
        {
            EXPECT_EQ (fromLeft ? er.leftTap ((int) i) : er.rightTap ((int) i), taps[i]) << "tap " << i;
            expected[(std::size_t) taps[i] - 1] = gains[i];
        }
        for (std::size_t n = 0; n < e.size(); ++n)
        {
            ASSERT_FLOAT_EQ (own[n], expected[n]) << "sample " << n;
            ASSERT_FLOAT_EQ (other[n], 0.28f * expected[n]) << "sample " << n;
        }
    }
}

TEST (Reverb, PredelayLineFeedsTheDiffusers)
{
    for (const auto& [predelayMs, delay] : { std::pair { 0.0f, 0 }, std::pair { 1.0f, 48 } })
    {
        EarlyReflections er;
        er.prepare (48000.0f);
        er.update (predelayMs);
        for (int n = 0; n <= delay + 1; ++n)
        {
            const float x = n == 0 ? 1.0f : 0.0f;
            const Stereo out = er.process ({ x, -x }).delayed;
            EXPECT_EQ (out.left, n == delay ? 1.0f : 0.0f) << predelayMs << " ms, sample " << n;
            EXPECT_EQ (out.right, n == delay ? -1.0f : 0.0f) << predelayMs << " ms, sample " << n;
        }
    }
}

TEST (Reverb, ReadsStayInsideTheirRings)
{
    // Absurd pre-delays and a low sample rate: every distance is limited to its ring.
    EarlyReflections er;
    er.prepare (16000.0f);
    er.update (1.0e9f);
    EXPECT_EQ (er.preDelaySamples(), er.ringSize() - 1);
    EXPECT_EQ (er.leftTap (0), er.ringSize() - 1);
    EXPECT_EQ (er.rightTap (11), er.ringSize() - 1);

    for (const int mode : { room, hall, plate })
    {
        ReverbRig rig (16000.0f, reverbSettings (mode, 8.0f, 1.0e9f));
        for (int k = 0; k < 16; ++k)
            EXPECT_LT (rig.reverb.lineReadDistance (k), rig.reverb.lineRingSize (k));
        for (const Stereo y : rig.run (4000, std::vector<Stereo> (100, { 0.5f, -0.5f })))
            ASSERT_TRUE (std::isfinite (y.left) && std::isfinite (y.right));
    }
}

TEST (Reverb, TailLengthFollowsTheLowBandDecay)
{
    struct Case
    {
        int mode;
        float decay;
        double seconds;
    };
    for (const Case c : { Case { hall, 8.0f, 28.456 }, Case { room, 0.82f, 1.12 * 0.82 * 2 + 1 }, Case { plate, 2.3f, 5.6 } })
    {
        Engine engine;
        engine.prepare (48000.0f, reverbSettings (c.mode, c.decay));
        EXPECT_NEAR ((double) engine.tailLength (reverbPort), c.seconds * 48000.0, 1.0) << "mode " << c.mode;
    }
}

// At the Nyquist frequency every one-pole low-pass with coefficient c has the real gain c ÷ (2 − c),
// the high shelf exactly A², and the high-pass 1 − c ÷ (2 − c): a steady alternating input shows
// the whole output stage, in the right order, for each environment.
TEST (Reverb, OutputToneAtNyquist)
{
    const float rate = 48000.0f, hpf = 100.0f, lpf = 12000.0f;
    auto lowPass = [rate] (float hz) {
        const double c = 1.0 - std::exp (-twoPi * hz / rate);
        return c / (2.0 - c);
    };
    const double tail = lowPass (lpf) * (1.0 - lowPass (hpf));
    struct Case
    {
        int mode;
        double shelfA, earlyGain;
    };
    for (const Case c : { Case { room, 1.1709045, 0.15578 }, Case { hall, 0.5011872, 0.45 }, Case { plate, 0.50845206, 0.318 } })
    {
        SCOPED_TRACE (c.mode);
        const double shelf = c.shelfA * c.shelfA;
        double expected; // for late signal 1 and early reflections 0.5
        if (c.mode == hall)
            expected = (1.1 * shelf * (1.0 - 0.32 * (lowPass (750.0f) - lowPass (180.0f))) + c.earlyGain * 0.5) * tail;
        else
            expected = (1.1 * (0.75 + 0.25 * lowPass (6500.0f)) + c.earlyGain * 0.5) * tail * shelf;

        ReverbTone tone;
        tone.update (reverbtables::environments[(std::size_t) c.mode], hpf, lpf, rate);
        Stereo y;
        for (int n = 0; n <= 20000; ++n) // ending on +1
        {
            const float x = n % 2 == 0 ? 1.0f : -1.0f;
            y = tone.process ({ x, -x }, { 0.5f * x, -0.5f * x });
        }
        EXPECT_NEAR (y.left, expected, 1e-4);
        EXPECT_NEAR (y.right, -expected, 1e-4);
    }
}

// At the longest decay, after a burst, the energy of every half second is below that of the one
// before: the network loses energy in every environment at every sample rate.
TEST (Reverb, EnergyDecaysAtTheLongestDecay)
{
    for (const float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
        for (const int mode : { room, hall, plate })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, mode " << mode);
            ReverbRig rig (rate, reverbSettings (mode, 8.0f));
            std::mt19937 random (1);
            std::uniform_real_distribution<float> value (-0.5f, 0.5f);
            std::vector<Stereo> burst ((std::size_t) (0.1f * rate));
            for (auto& x : burst)
                x = { value (random), value (random) };

            const auto window = (std::size_t) (0.5f * rate);
            const auto y = rig.run (burst.size() + 7 * window, burst);
            double previous = HUGE_VAL;
            for (int w = 1; w < 7; ++w)
            {
                double energy = 0.0;
                for (std::size_t i = burst.size() + (std::size_t) w * window; i < burst.size() + (std::size_t) (w + 1) * window; ++i)
                    energy += (double) y[i].left * y[i].left + (double) y[i].right * y[i].right;
                EXPECT_LT (energy, previous) << "window " << w;
                EXPECT_GT (energy, 0.0) << "window " << w;
                previous = energy;
            }
        }
}

TEST (Reverb, StaysFiniteAtLowSampleRates)
{
    for (const float rate : { 8000.0f, 11025.0f })
        for (const int mode : { room, hall, plate })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, mode " << mode);
            ReverbRig rig (rate, reverbSettings (mode, 8.0f));
            std::vector<Stereo> burst ((std::size_t) (0.1f * rate), Stereo { 0.5f, -0.5f });
            const auto y = rig.run ((std::size_t) (2.0f * rate), burst);
            float peak = 0.0f;
            for (const auto& v : y)
                peak = std::max ({ peak, std::abs (v.left), std::abs (v.right) });
            EXPECT_TRUE (std::isfinite (peak));
            EXPECT_LT (peak, 4.0f);
        }
}

TEST (Reverb, HallOscillatorsTurnOnlyInTheHall)
{
    ReverbRig rig (48000.0f, reverbSettings (hall, 2.3f));
    EXPECT_EQ (rig.reverb.oscillator (1).left, 0.67549038f);
    EXPECT_EQ (rig.reverb.oscillator (1).right, -0.73736882f);

    // Line 0 starts at (0, 1) and turns by ω ÷ sr per sample: (sin θ, cos θ). After 4096
    // samples it has just been pulled back to unit length.
    rig.run (4096);
    const double theta = 4096.0 * 0.4461062 / 48000.0;
    const Stereo o = rig.reverb.oscillator (0);
    EXPECT_NEAR (o.left, std::sin (theta), 1e-4);
    EXPECT_NEAR (o.right, std::cos (theta), 1e-4);
    for (int k = 0; k < 16; ++k)
    {
        const Stereo v = rig.reverb.oscillator (k);
        EXPECT_NEAR (std::hypot (v.left, v.right), 1.0f, 1e-6f) << "line " << k;
    }

    // Room leaves them where they were, and so does a reset; Hall continues from there.
    rig.settings.verbMode = room;
    rig.reverb.update (rig.settings);
    rig.run (1000, { { 1.0f, 1.0f } });
    rig.reverb.reset();
    EXPECT_EQ (rig.reverb.oscillator (0).left, o.left);
    EXPECT_EQ (rig.reverb.oscillator (0).right, o.right);
    rig.settings.verbMode = hall;
    rig.reverb.update (rig.settings);
    rig.run (1);
    EXPECT_GT (rig.reverb.oscillator (0).left, o.left);

    // Preparing again restarts them.
    rig.reverb.prepare (48000.0f);
    EXPECT_EQ (rig.reverb.oscillator (0).left, 0.0f);
    EXPECT_EQ (rig.reverb.oscillator (0).right, 1.0f);
}

// The Hall's read points swing ±3.5 samples of 48 kHz, about 0.073 ms, on oscillators counted in
// seconds: after one second each line has moved by the same milliseconds at every sample rate.
TEST (Reverb, HallModulationIsTheSameInMillisecondsAtEveryRate)
{
    struct Line
    {
        int k;
        double radiansPerSecond, startX, startY;
    };
    const Line lines[] = { { 0, 0.4461062, 0.0, 1.0 }, { 15, 1.7373009, -0.99170792, -0.12851225 } };
    const double depthMs = 3.5 / 48.0;
    for (const float rate : { 44100.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        ReverbRig rig (rate, reverbSettings (hall, 2.3f));
        EXPECT_NEAR (rig.reverb.modulationDepthSamples() / rate * 1000.0f, depthMs, 1e-7);
        rig.run ((std::size_t) rate);
        for (const auto& line : lines)
        {
            const double theta = line.radiansPerSecond;
            const double x = line.startX * std::cos (theta) + line.startY * std::sin (theta);
            const double swingMs = rig.reverb.oscillator (line.k).left * rig.reverb.modulationDepthSamples() / rate * 1000.0;
            EXPECT_NEAR (swingMs, x * depthMs, 1e-3 * depthMs) << "line " << line.k;
        }
    }
}

// An impulse, then silence: the engine keeps the reverb running for exactly its tail length.
TEST (Reverb, TailGatingStopsTheModuleAfterItsTail)
{
    const Settings s = reverbSettings (room, 0.3f);
    Engine engine;
    engine.prepare (48000.0f, s);
    const auto tail = (std::size_t) engine.tailLength (reverbPort);
    ASSERT_EQ (tail, (std::size_t) ((1.12f * 0.3f * 2.0f + 1.0f) * 48000.0f));

    std::vector<float> left (tail + 4096, 0.0f), right (tail + 4096, 0.0f);
    left[0] = right[0] = 1.0f;
    test::run (engine, left, right, s);

    float lastOfTail = 0.0f;
    for (std::size_t i = tail - 256; i < tail; ++i)
        lastOfTail = std::max (lastOfTail, std::abs (left[i]) + std::abs (right[i]));
    EXPECT_GT (lastOfTail, 0.0f);
    for (std::size_t i = tail; i < left.size(); ++i)
        ASSERT_TRUE (left[i] == 0.0f && right[i] == 0.0f) << "sample " << i;
}

// An idle reverb skips its coefficient update; whatever changed meanwhile (environment, decay,
// pre-delay, tone) must be in place the moment it runs again, or it would play the old room.
TEST (Reverb, ControlsChangedWhileIdleApplyWhenItRunsAgain)
{
    const Settings fresh = reverbSettings (hall, 4.0f, 20.0f);
    Settings idle = reverbSettings (plate, 0.5f);
    idle.on[reverbPort] = false;

    Engine changedWhileIdle;
    changedWhileIdle.prepare (48000.0f, idle);
    std::vector<float> l (4800, 0.0f), r (4800, 0.0f);
    test::run (changedWhileIdle, l, r, idle);
    Settings changed = fresh;
    changed.on[reverbPort] = false;
    test::run (changedWhileIdle, l, r, changed);
    // Switched on in silence: its input's fade lands while it rests.
    test::run (changedWhileIdle, l, r, fresh);

    std::vector<float> left (9600, 0.0f), right (9600, 0.0f);
    left[0] = 0.5f;
    right[7] = -0.5f;
    std::vector<Stereo> input (9600);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = { left[i], right[i] };
    test::run (changedWhileIdle, left, right, fresh);

    // Fully wet, alone and at unity, the engine's output is the reverb's own.
    ReverbRig preparedThatWay (48000.0f, fresh);
    const auto expected = preparedThatWay.run (input.size(), input);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_EQ (left[i], expected[i].left) << "sample " << i;
        ASSERT_EQ (right[i], expected[i].right) << "sample " << i;
    }
}

// The reverb runs each stage over a chunk of samples at a time, as long as no sample written in a
// chunk is read back in it. Whatever the chunk, the output must be the one of running every stage
// sample by sample; low rates make the chunk shorter than a pass.
TEST (Reverb, ChunksGiveTheOutputOfSampleBySample)
{
    for (const float rate : { 2000.0f, 8000.0f, 44100.0f, 192000.0f })
        for (const int mode : { room, hall, plate })
            for (const float predelay : { 0.0f, 3.0f })
            {
                SCOPED_TRACE (testing::Message() << rate << " Hz, mode " << mode << ", pre-delay " << predelay);
                const Settings s = reverbSettings (mode, 2.3f, predelay);
                ReverbRig bySample (rate, s), byChunk (rate, s);
                if (rate <= 8000.0f)
                {
                    EXPECT_LT (byChunk.reverb.chunkLength(), passLength);
                }

                std::mt19937 random (3);
                std::uniform_real_distribution<float> value (-0.5f, 0.5f);
                const int sizes[] = { 64, 1, 17, 64, 3, 40 };
                Lanes in, out;
                for (int pass = 0; pass < 1200; ++pass)
                {
                    const int n = sizes[pass % 6];
                    for (int i = 0; i < n; ++i)
                    {
                        in.left[i] = pass < 300 ? value (random) : 0.0f;
                        in.right[i] = pass < 300 ? value (random) : 0.0f;
                    }
                    byChunk.reverb.process (view (in), out, 0, n);
                    for (int i = 0; i < n; ++i)
                    {
                        const Stereo y = bySample.reverb.process (view (in).at (i));
                        ASSERT_EQ (out.left[i], y.left) << "pass " << pass << ", sample " << i;
                        ASSERT_EQ (out.right[i], y.right) << "pass " << pass << ", sample " << i;
                    }
                }
            }
}
