#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Distortion.h"
#include "Doubler.h"
#include "EngineHarness.h"

using namespace velmorafx;

namespace
{
constexpr double pi = 3.141592653589793;
const double dcCoefficient = 1.0 - std::exp (-2.0 * pi * 20.0 / 48000.0);
} // namespace

TEST (Distortion, ShapesThenCompensatesPerCharacter)
{
    struct Case
    {
        const char* what;
        int character;
        float drive, input;
        double shaped; // after the shaper and compensation, before the DC blocker
    };
    const Case cases[] = {
        { "Warm, drive 0", 0, 0.0f, 0.1f, 0.1 / std::sqrt (1.01) },                         // 0.0995
        { "Warm, full drive", 0, 1.0f, 0.5f, 3.0 / std::sqrt (10.0) / std::sqrt (6.0) },     // pre-gain 6
        { "Crunch, drive 0", 1, 0.0f, 0.5f, 0.53 / std::sqrt (1.2809) / 1.04 },
        { "Crunch is lopsided", 1, 0.0f, -0.5f, -0.47 / std::sqrt (1.2209) / 1.04 },
        { "Fuzz 25 %, clipped", 2, 0.25f, 0.5f, 0.8 * 0.320256 },
        { "Fuzz 25 %, clipped below", 2, 0.25f, -0.083f, -0.8 * 0.320256 },
        { "Fuzz 25 %, just unclipped", 2, 0.25f, 0.08f, 0.08 * 9.75 * 0.320256 },
        { "Fuzz, full drive", 2, 1.0f, 1.0f, 0.8 / 6.0 },
    };
    for (const auto& c : cases)
    {
        Distortion d;
        d.prepare (48000.0f);
        d.update (c.character, c.drive);
        EXPECT_NEAR (d.steady (c.input), c.shaped, 2e-6) << c.what;
        if (c.character != 1)
        {
            EXPECT_EQ (d.steady (-c.input), -d.steady (c.input)) << c.what;
        }
    }
}

namespace
{
// A constant through the distortion, pass by pass: the left output of every sample.
std::vector<float> constantThrough (Distortion& d, float x, int passes)
{
    Lanes in, out;
    std::fill_n (in.left, passLength, x);
    std::fill_n (in.right, passLength, x);
    std::vector<float> y;
    for (int p = 0; p < passes; ++p)
    {
        d.process (view (in), out, passLength);
        y.insert (y.end(), out.left, out.left + passLength);
    }
    return y;
}
} // namespace

TEST (Distortion, ConstantInputArrivesLateAndDecaysWithTheTwentyHertzBlocker)
{
    Distortion d;
    d.prepare (48000.0f);
    d.update (1, 0.5f);
    const auto out = constantThrough (d, 0.3f, 400);
    // The oversampling's filters ring around the step for a while after its latency; 8 ms on, the
    // blocker has taken the shaped constant down by one time constant.
    EXPECT_NEAR (out[Distortion::latency + 384 + 64], d.steady (0.3f) * std::pow (1.0 - dcCoefficient, 384 + 64), 1e-3);
    EXPECT_LT (std::abs (out.back()), 1e-5f);

    d.reset();
    EXPECT_EQ (constantThrough (d, 0.3f, 1), std::vector<float> (out.begin(), out.begin() + passLength));
}

namespace
{
struct DoublerRig
{
    Doubler doubler;
    Settings settings = test::soloSnapshot (doublingPort);
    long n = 0;

    DoublerRig()
    {
        doubler.prepare (48000.0f);
        doubler.reset();
        settings.spread = 0.0f;
    }

    // One engine sample with a ramp as input: once the lines hold the ramp, the output is the ramp
    // read back, so n − output is the delay in samples the voice read at.
    std::pair<double, double> delays()
    {
        doubler.advanceOscillator();
        const Stereo y = doubler.process ({ (float) n, (float) n });
        const std::pair<double, double> d { (double) n - y.left, (double) n - y.right };
        ++n;
        return d;
    }
};
} // namespace

TEST (Doubler, WithoutSpreadItIsAPureDelayPerChannel)
{
    Doubler d;
    d.prepare (48000.0f);
    d.reset();
    Settings s = test::soloSnapshot (doublingPort);
    s.spread = 0.0f;
    d.update (s);
    std::vector<int> hitsLeft, hitsRight;
    for (int n = 0; n < 2000; ++n)
    {
        d.advanceOscillator();
        const Stereo y = d.process ({ n == 0 ? 1.0f : 0.0f, n == 0 ? 1.0f : 0.0f });
        if (y.left != 0.0f)
        {
            hitsLeft.push_back (n);
            EXPECT_EQ (y.left, 1.0f);
        }
        if (y.right != 0.0f)
        {
            hitsRight.push_back (n);
            EXPECT_EQ (y.right, 1.0f);
        }
    }
    EXPECT_EQ (hitsLeft, std::vector<int> { 768 });
    EXPECT_EQ (hitsRight, std::vector<int> { 1008 });
}

TEST (Doubler, VoiceTimesGlideWhileRunningAndJumpAfterAStop)
{
    DoublerRig rig;
    rig.doubler.update (rig.settings);
    for (int i = 0; i < 4000; ++i)
        rig.delays();

    rig.settings.doubleLeftMs = 40.0f; // 1920 samples
    rig.doubler.update (rig.settings);
    std::vector<double> left;
    for (int i = 0; i < 12000; ++i)
        left.push_back (rig.delays().first);
    EXPECT_NEAR (left[0], 768.0 + 1152.0 * 0.001, 1e-2);
    EXPECT_NEAR (left[999], 1920.0 - 1152.0 * std::pow (0.999, 1000), 0.05); // 63 % after 1000 samples
    EXPECT_NEAR (left.back(), 1920.0, 0.1); // the float glide settles within 0.002 ms
    for (size_t i = 1; i < left.size(); ++i)
        ASSERT_LE (std::abs (left[i] - left[i - 1]), 1.2) << i;

    // After the module stopped for silence the new time is taken at once.
    rig.doubler.stop();
    rig.settings.doubleLeftMs = 20.0f;
    rig.doubler.update (rig.settings);
    EXPECT_NEAR (rig.delays().first, 960.0, 1e-2);
}

TEST (Doubler, EachCharacterSwingsBothVoicesAQuarterCycleApart)
{
    struct Case
    {
        const char* name;
        int mode;
        double depthSamples; // at 48 kHz and spread 100 %
        double radiansPerSecond;
    };
    const Case cases[] = {
        { "Tight", 0, 72.0, 1.0681416 },  // ±1.5 ms at 0.17 Hz
        { "Wide", 1, 240.0, 1.0681416 },  // ±5 ms at 0.17 Hz
        { "Chorus", 2, 336.0, 4.0840702 }, // ±7 ms at 0.65 Hz
    };
    for (const auto& c : cases)
    {
        DoublerRig rig;
        rig.settings.doubleMode = c.mode;
        rig.settings.spread = 1.0f;
        rig.doubler.update (rig.settings);

        // Over a full cycle after the lines filled, with renormalisations along the way: the
        // oscillator started at (0, 1), so left is at its centre and right at its longest at the start.
        const double step = c.radiansPerSecond / 48000.0;
        const int start = 4000, end = start + (int) (2.0 * pi / step) + 1;
        double worst = 0;
        for (int i = 0; i < end; ++i)
        {
            const auto [left, right] = rig.delays();
            const double phase = step * (i + 1); // the engine turns the oscillator before the module runs
            if (i >= start)
                worst = std::max ({ worst, std::abs (left - (768.0 + c.depthSamples * std::sin (phase))),
                                    std::abs (right - (1008.0 + c.depthSamples * std::cos (phase))) });
        }
        EXPECT_LT (worst, 0.1) << c.name;
    }
}

TEST (Doubler, OscillatorKeepsItsLengthOverLongRuns)
{
    DoublerRig rig;
    rig.settings.doubleMode = 2;
    rig.settings.spread = 1.0f;
    rig.doubler.update (rig.settings);
    for (int i = 0; i < 48000 * 60; ++i)
        rig.doubler.advanceOscillator();
    for (int i = 0; i < 4000; ++i)
        rig.delays();
    // A minute of idle turning later the swing is still ±7 ms.
    double lo = 1e9, hi = 0;
    for (int i = 0; i < 80000; ++i)
    {
        const double l = rig.delays().first;
        lo = std::min (lo, l);
        hi = std::max (hi, l);
    }
    EXPECT_NEAR (hi - lo, 2 * 336.0, 1.0);
}
