#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "EngineHarness.h"
#include "Filter.h"
#include "FlexDSP.h"

using namespace velmorafx;

namespace
{
constexpr double pi = 3.141592653589793;
constexpr double sr = 48000.0;

// Cookbook biquad magnitude at `hz`, written out from the textbook formulas rather than the filter's.
double cookbookMagnitude (bool highPass, double cornerHz, double q, double hz, double rate = sr)
{
    const double w0 = 2.0 * pi * cornerHz / rate;
    const double alpha = std::sin (w0) / (2.0 * q);
    const double c = std::cos (w0);
    const double b0 = highPass ? (1 + c) / 2 : (1 - c) / 2;
    const double b1 = highPass ? -(1 + c) : 1 - c;
    const std::complex<double> z = std::polar (1.0, -2.0 * pi * hz / rate); // z^-1
    const auto num = b0 + b1 * z + b0 * z * z;
    const auto den = (1 + alpha) + (-2 * c) * z + (1 - alpha) * z * z;
    return std::abs (num / den);
}

// The first stage's Q recovered from its normalised coefficients.
double stageQ (const FlexDSP::Coefficients& k, double cornerHz, double rate = sr)
{
    const double alpha = (1.0 - k.a2) / (1.0 + k.a2);
    return std::sin (2.0 * pi * cornerHz / rate) / (2.0 * alpha);
}

// Amplitude of the `hz` component of y (an integer number of cycles long).
double amplitudeAt (const std::vector<double>& y, double hz)
{
    double s = 0, c = 0;
    for (size_t n = 0; n < y.size(); ++n)
    {
        s += y[n] * std::sin (2.0 * pi * hz * (double) n / sr);
        c += y[n] * std::cos (2.0 * pi * hz * (double) n / sr);
    }
    return 2.0 * std::hypot (s, c) / (double) y.size();
}

double highPassThenLowPass (FlexDSP& f, double x) { return f.edge (f.edge (x, 0, 0), 0, 1); }
} // namespace

// The editor draws from a fresh instance at 48 kHz, so a new one must already be configured.
TEST (FlexDSP, NewInstanceIsNeutralAtFortyEightKilohertz)
{
    const FlexDSP f;
    EXPECT_EQ (f.sampleRate, 48000.0);
    EXPECT_EQ (f.hpFrequency, 20.0);
    EXPECT_EQ (f.lpFrequency, 20000.0);
    for (const auto& e : f.edges)
    {
        EXPECT_EQ (e.slope, 1);
        EXPECT_EQ (e.stages, 2);
        EXPECT_FALSE (e.fading);
    }
    EXPECT_NEAR (stageQ (f.coefficients[1][0], 20000), 0.7071067811865476, 1e-9);
    EXPECT_NEAR (f.fadeCoefficient, 1.0 - std::exp (-1.0 / (0.005 * 48000.0)), 1e-15);

    FlexDSP g;
    g.prepare (44100.0);
    EXPECT_NEAR (g.fadeCoefficient, 1.0 - std::exp (-1.0 / (0.005 * 44100.0)), 1e-15);
    EXPECT_NEAR (stageQ (g.coefficients[0][0], 20, 44100.0), 0.7071067811865476, 1e-9);
}

TEST (FlexDSP, ConfigureLimitsItsSettings)
{
    struct Case
    {
        double hp, lp, hpRes, lpRes;
        double wantHp, wantLp, wantHpRes, wantLpRes;
    };
    const Case cases[] = {
        { 1000, 1000, 50, 50, 1000, 1120, 50, 50 },
        { 10, 30000, 0, 0, 20, 20000, 0, 0 },
        { 19000, 20000, 150, -5, 17850, 20000, 100, 0 },
        { 17850, 100, 0, 0, 17850, 19992, 0, 0 }, // 1.12 × high-pass wins over the 20 kHz ceiling
    };
    for (const auto& c : cases)
    {
        FlexDSP f;
        f.configure (c.hp, c.lp, c.hpRes, c.lpRes, 1, 1);
        EXPECT_DOUBLE_EQ (f.hpFrequency, c.wantHp) << c.hp;
        EXPECT_DOUBLE_EQ (f.lpFrequency, c.wantLp) << c.lp;
        EXPECT_DOUBLE_EQ (f.hpResonance, c.wantHpRes) << c.hpRes;
        EXPECT_DOUBLE_EQ (f.lpResonance, c.wantLpRes) << c.lpRes;
    }

    FlexDSP f;
    f.configure (100, 1000, 0, 0, -3, 7);
    EXPECT_EQ (f.edges[0].slope, 0);
    EXPECT_EQ (f.edges[1].slope, 2);
}

TEST (FlexDSP, ResonanceOnlyOnTheFirstStage)
{
    FlexDSP f;
    f.configure (200, 3000, 0, 100, 2, 2);
    EXPECT_NEAR (stageQ (f.coefficients[1][0], 3000), 4.0, 1e-9);
    EXPECT_NEAR (stageQ (f.coefficients[0][0], 200), 0.7071067811865476, 1e-9);
    for (int k = 1; k < 4; ++k)
    {
        EXPECT_NEAR (stageQ (f.coefficients[1][(size_t) k], 3000), 0.7071067811865476, 1e-9);
        EXPECT_NEAR (stageQ (f.coefficients[0][(size_t) k], 200), 0.7071067811865476, 1e-9);
    }
}

TEST (FlexDSP, CornerIsLimitedBelowNinetyPercentOfNyquist)
{
    // At 32 kHz the 17850 Hz high-pass is computed at 0.45 × 32000 = 14400 Hz.
    FlexDSP f;
    f.prepare (32000.0);
    f.configure (17850, 20000, 0, 0, 0, 0);
    for (double hz : { 1000.0, 8000.0, 14400.0 })
    {
        const auto& k = f.coefficients[0][0];
        const std::complex<double> z = std::polar (1.0, -2.0 * pi * hz / 32000.0);
        const double measured = std::abs ((k.b0 + k.b1 * z + k.b2 * z * z) / (1.0 + k.a1 * z + k.a2 * z * z));
        EXPECT_NEAR (measured, cookbookMagnitude (true, 14400, 0.7071067811865476, hz, 32000.0), 1e-9) << hz;
    }

    // At 48 kHz the same setting is taken as it stands.
    FlexDSP g;
    g.configure (17850, 20000, 0, 0, 0, 0);
    EXPECT_NEAR (stageQ (g.coefficients[0][0], 17850), 0.7071067811865476, 1e-9);
}

TEST (FlexDSP, CoefficientsAreRecomputedOnlyForChangedSettings)
{
    FlexDSP f;
    f.configure (500, 5000, 10, 20, 1, 1);
    const auto computed = f.coefficients[0][0].b0;

    // A marker survives an identical configure: nothing was recomputed.
    f.coefficients[0][0].b0 = 123.0;
    f.coefficients[1][0].b0 = 456.0;
    f.configure (500, 5000, 10, 20, 1, 1);
    EXPECT_EQ (f.coefficients[0][0].b0, 123.0);
    EXPECT_EQ (f.coefficients[1][0].b0, 456.0);

    // A change of the low-pass resonance recomputes only the low-pass edge.
    f.configure (500, 5000, 10, 20.000001, 1, 1);
    EXPECT_EQ (f.coefficients[0][0].b0, 123.0);
    EXPECT_NE (f.coefficients[1][0].b0, 456.0);

    // prepare forgets the cache.
    f.prepare (48000.0);
    f.configure (500, 5000, 10, 20, 1, 1);
    EXPECT_EQ (f.coefficients[0][0].b0, computed);
}

TEST (FlexDSP, MeasuredResponseMatchesCookbookSections)
{
    struct Setting
    {
        double hp, lp, hpRes, lpRes;
        int hpSlope, lpSlope;
    };
    const Setting settings[] = {
        { 300, 4000, 60, 0, 1, 2 },
        { 80, 1200, 0, 100, 2, 0 },
    };
    for (const auto& s : settings)
    {
        const double hpQ = 0.7071067811865476 * std::pow (5.65685424949238, s.hpRes / 100);
        const double lpQ = 0.7071067811865476 * std::pow (5.65685424949238, s.lpRes / 100);
        for (double hz : { 50.0, 300.0, 1000.0, 1200.0, 4000.0, 9000.0 })
        {
            FlexDSP f;
            f.configure (s.hp, s.lp, s.hpRes, s.lpRes, s.hpSlope, s.lpSlope);
            f.reset();
            std::vector<double> y;
            for (int n = 0; n < 96000; ++n)
            {
                const double out = highPassThenLowPass (f, 0.1 * std::sin (2.0 * pi * hz * n / sr));
                if (n >= 48000)
                    y.push_back (out);
            }
            double expected = 0.1 * cookbookMagnitude (true, s.hp, hpQ, hz) * cookbookMagnitude (false, s.lp, lpQ, hz);
            for (int k = 1; k < FlexDSP::stagesFor (s.hpSlope); ++k)
                expected *= cookbookMagnitude (true, s.hp, 0.7071067811865476, hz);
            for (int k = 1; k < FlexDSP::stagesFor (s.lpSlope); ++k)
                expected *= cookbookMagnitude (false, s.lp, 0.7071067811865476, hz);
            EXPECT_NEAR (amplitudeAt (y, hz), expected, 1e-4 * 0.1 + 1e-3 * expected) << s.hp << " " << s.lp << " at " << hz;
        }
    }
}

// Switching an edge from 12 to 48 dB per octave while a signal runs. The low-pass shows a click most
// plainly: its newly cleared stages start from silence.
TEST (FlexDSP, SlopeChangeFadesFromClearedStagesOntoTheNewSlope)
{
    for (const int which : { FlexDSP::highPass, FlexDSP::lowPass })
    {
        const double hp = which == FlexDSP::highPass ? 400 : 20, lp = which == FlexDSP::highPass ? 20000 : 1000;
        auto slopes = [which] (int slope) { return std::array<int, 2> { which == 0 ? slope : 1, which == 1 ? slope : 1 }; };
        FlexDSP f;
        f.configure (hp, lp, 30, 30, slopes (0)[0], slopes (0)[1]);
        f.reset();
        auto input = [] (int n) { return 0.3 * std::sin (2.0 * pi * 523.0 * n / sr) + 0.2 * std::sin (2.0 * pi * 97.0 * n / sr); };
        int n = 0;
        double previous = 0;
        for (; n < 4800; ++n)
            previous = f.edge (input (n), 0, which);

        f.configure (hp, lp, 30, 30, slopes (2)[0], slopes (2)[1]);
        auto& e = f.edges[(size_t) which];
        ASSERT_TRUE (e.fading);
        ASSERT_EQ (e.stages, 4);
        for (const auto& channel : f.state)
            for (int k = 1; k < 4; ++k)
                EXPECT_TRUE (channel[(size_t) which][(size_t) k].z1 == 0.0 && channel[(size_t) which][(size_t) k].z2 == 0.0);

        // The 1-stage and 4-stage outputs from the very same state, each unfaded.
        FlexDSP from = f, to = f;
        from.edges[(size_t) which] = { 0, 1, { 1, 0, 0 }, false };
        to.edges[(size_t) which] = { 2, 4, { 0, 0, 1 }, false };

        const double c = f.fadeCoefficient;
        double largestStep = 0;
        int settledAt = -1;
        for (int i = 0; i < 6000; ++i, ++n)
        {
            f.advanceFades();
            const double y = f.edge (input (n), 0, which);
            const double y1 = from.edge (input (n), 0, which);
            const double y4 = to.edge (input (n), 0, which);
            if (e.fading)
            {
                const double w = 1.0 - std::pow (1.0 - c, i + 1); // the 4-stage share after i + 1 steps
                ASSERT_NEAR (y, (1 - w) * y1 + w * y4, 1e-9) << which << " " << i;
            }
            else
            {
                settledAt = settledAt < 0 ? i : settledAt;
                ASSERT_EQ (y, y4) << which << " " << i; // exactly on the 4-stage output from then on
            }
            largestStep = std::max (largestStep, std::abs (y - previous));
            previous = y;
        }
        // 10⁻⁷ of a 5 ms fade is about 16 time constants.
        EXPECT_NEAR (settledAt, std::log (1e-7) / std::log (1 - c), 2) << which;
        EXPECT_EQ (e.weights, (std::array<double, 3> { 0, 0, 1 })) << which;
        // The input never moves by more than 0.023 per sample; switching without the fade steps by 0.045
        // (high-pass) and 0.15 (low-pass).
        EXPECT_LT (largestStep, 0.03) << which;
    }
}

TEST (FlexDSP, FadeBackKeepsTheOldStagesRunningUntilItEnds)
{
    FlexDSP f;
    f.configure (400, 20000, 0, 0, 2, 1);
    f.reset();
    f.configure (400, 20000, 0, 0, 0, 1);
    EXPECT_EQ (f.edges[0].stages, 4);
    while (f.edges[0].fading)
        f.advanceFades();
    f.configure (400, 20000, 0, 0, 0, 1);
    EXPECT_EQ (f.edges[0].stages, 1);
}

namespace
{
Settings modernFilter()
{
    Settings s = test::soloSnapshot (filterPort);
    s.filterModern = true;
    return s;
}

double blockStep (int n) { return 1.0 - std::exp (-n / (0.018 * sr)); }
} // namespace

TEST (Filter, HotInputIsSoftLimitedBelowPointEight)
{
    Filter f;
    f.prepare (48000.0f);
    f.update (modernFilter(), true, 512);
    float peak = 0;
    for (int n = 0; n < 4800; ++n)
    {
        const float x = 3.98f * (float) std::sin (2.0 * pi * 1000.0 * n / sr); // +12 dBFS
        const Stereo y = f.process ({ x, -x });
        peak = std::max ({ peak, std::abs (y.left), std::abs (y.right) });
    }
    // The knee flattens toward 0.8; at +12 dBFS it is reached to within float rounding.
    EXPECT_LE (peak, 0.8f);
    EXPECT_GT (peak, 0.79f);

    // Below the knee the signal passes untouched.
    float quiet = 0;
    for (int n = 0; n < 9600; ++n)
    {
        const float y = f.process ({ 0.6f * (float) std::sin (2.0 * pi * 1000.0 * n / sr), 0 }).left;
        if (n >= 4800)
            quiet = std::max (quiet, std::abs (y));
    }
    EXPECT_NEAR (quiet, 0.6f, 0.002f);
}

TEST (Filter, NonFiniteInputBecomesSilenceWithoutPoisoningTheState)
{
    Filter f;
    f.prepare (48000.0f);
    f.update (modernFilter(), true, 512);
    const Stereo bad = f.process ({ NAN, INFINITY });
    EXPECT_EQ (bad.left, 0.0f);
    EXPECT_EQ (bad.right, 0.0f);
    for (int n = 0; n < 100; ++n)
    {
        const Stereo y = f.process ({ 0.5f, 0.5f });
        ASSERT_TRUE (std::isfinite (y.left) && std::isfinite (y.right));
    }
}

TEST (Filter, EdgeSettingsGlideAtBlockRateWhileActive)
{
    Filter f;
    f.prepare (48000.0f);
    Settings s = modernFilter();
    s.filterHP = 100;
    s.filterLPRes = 40;
    f.update (s, true, 480);
    EXPECT_EQ (f.edgeFilter().hpFrequency, 100.0); // the first active block takes its settings at once

    s.filterHP = 1000;
    s.filterLPRes = 0;
    f.update (s, true, 480);
    EXPECT_NEAR (f.edgeFilter().hpFrequency, 100 + 900 * blockStep (480), 1e-9);
    EXPECT_NEAR (f.edgeFilter().lpResonance, 40 - 40 * blockStep (480), 1e-9);

    // A different block size changes the step so the glide keeps its 18 ms.
    const double before = f.edgeFilter().hpFrequency;
    f.update (s, true, 64);
    EXPECT_NEAR (f.edgeFilter().hpFrequency, before + (1000 - before) * blockStep (64), 1e-9);

    for (int b = 0; b < 400; ++b)
        f.update (s, true, 64);
    EXPECT_EQ (f.edgeFilter().hpFrequency, 1000.0); // lands exactly

    // A new sample rate with the same block size still glides over 18 ms.
    f.prepare (96000.0f);
    f.update (s, true, 64);
    s.filterHP = 2000;
    f.update (s, true, 64);
    EXPECT_NEAR (f.edgeFilter().hpFrequency, 1000 + 1000 * (1.0 - std::exp (-64 / (0.018 * 96000.0))), 1e-9);
}

TEST (Filter, AnInactiveBlockRestartsFromClearedStateAndUnsmoothedSettings)
{
    struct Case
    {
        const char* what;
        bool running;
        bool modern;
    };
    const Case pauses[] = { { "off or unrouted", false, true }, { "older character", true, false } };
    for (const auto& pause : pauses)
    {
        Filter f;
        f.prepare (48000.0f);
        Settings s = modernFilter();
        s.filterHP = 200;
        s.filterHPSlope = 0;
        f.update (s, true, 512);
        for (int n = 0; n < 100; ++n)
            f.process ({ 0.5f, 0.5f });

        Settings paused = s;
        paused.filterModern = pause.modern;
        paused.filterHP = 900;
        paused.filterHPSlope = 2; // the slope changed while away: it fades in after the restart
        f.update (paused, pause.running, 512);

        s.filterHP = 900;
        s.filterHPSlope = 2;
        f.update (s, true, 512);
        const FlexDSP& d = f.edgeFilter();
        EXPECT_EQ (d.hpFrequency, 900.0) << pause.what;
        for (const auto& channel : d.state)
            for (const auto& edge : channel)
                for (const auto& stage : edge)
                    EXPECT_TRUE (stage.z1 == 0.0 && stage.z2 == 0.0) << pause.what;
        EXPECT_TRUE (d.edges[0].fading) << pause.what;
        EXPECT_EQ (d.edges[1].weights, (std::array<double, 3> { 0, 1, 0 })) << pause.what;
    }
}

TEST (Filter, BecomingActiveMidBlockConfiguresAtOnce)
{
    Filter f;
    f.prepare (48000.0f);
    Settings s = modernFilter();
    s.filterLP = 3000;
    f.update (s, false, 512); // e.g. not yet reachable; a routing switch during the block reaches it
    f.process ({ 0.1f, 0.1f });
    EXPECT_EQ (f.edgeFilter().lpFrequency, 3000.0);

    s.filterLP = 6000;
    f.update (s, true, 512); // already active: this block glides
    EXPECT_NEAR (f.edgeFilter().lpFrequency, 3000 + 3000 * blockStep (512), 1e-9);
}

TEST (Filter, EngineRunsTheFilterBetweenInputAndOutput)
{
    Engine engine;
    engine.requestPatch (test::patchOf ({ { inputPort, filterPort }, { filterPort, outputPort } }));
    Settings s = modernFilter();
    s.filterLP = 500;
    s.filterLPSlope = 2;
    engine.prepare (48000.0f, s);

    std::vector<float> left (48000), right (48000);
    for (size_t n = 0; n < left.size(); ++n)
        left[n] = right[n] = 0.5f * (float) std::sin (2.0 * pi * 4000.0 * (double) n / sr);
    test::run (engine, left, right, s);
    const float tail = *std::max_element (left.end() - 4800, left.end());
    EXPECT_LT (tail, 0.5f * 1e-4f); // 3 octaves above a 48 dB low-pass
}

namespace
{
// Steady-state gain of the older filter for a constant input (hz 0) or at 24 kHz (hz −1) or a sine.
double legacyGain (int mode, float frequency, float shape, double hz)
{
    Filter f;
    f.prepare (48000.0f);
    Settings s = test::soloSnapshot (filterPort);
    s.filterModern = false;
    s.filterMode = mode;
    s.frequency = frequency;
    s.shape = shape;
    f.update (s, true, 512);
    std::vector<double> y;
    for (int n = 0; n < 96000; ++n)
    {
        const double x = hz == 0 ? 0.25 : (hz < 0 ? (n % 2 ? -0.25 : 0.25) : 0.25 * std::sin (2.0 * pi * hz * n / sr));
        const float out = f.process ({ (float) x, (float) x }).left;
        if (n >= 48000)
            y.push_back (hz < 0 && n % 2 ? -out : out);
    }
    if (hz <= 0)
        return y.back() / 0.25;
    return amplitudeAt (y, hz) / 0.25;
}

// A one-pole high-pass at lo and a one-pole low-pass at hi, as analogue sections; the digital one-poles
// stay within a few percent of them around 1 kHz.
double bandModel (double lo, double hi, double hz) { return (hz / lo) / std::hypot (1.0, hz / lo) / std::hypot (1.0, hz / hi); }
} // namespace

TEST (LegacyFilter, ToneTiltsBassAgainstTreble)
{
    // At the lowest corner, 200 Hz, the one-pole still passes about 1 % at 24 kHz, hence the looser top end.
    EXPECT_NEAR (legacyGain (0, 200, 1.0f, 0), 0.2, 1e-4);
    EXPECT_NEAR (legacyGain (0, 200, 1.0f, -1), 1.8, 0.025);
    EXPECT_NEAR (legacyGain (0, 200, -1.0f, 0), 1.8, 1e-4);
    EXPECT_NEAR (legacyGain (0, 200, -1.0f, -1), 0.2, 0.025);
    EXPECT_NEAR (legacyGain (0, 200, 0.0f, 1000), 1.0, 1e-4);
}

TEST (LegacyFilter, BandPassesSpanFrequencyOverUToFrequencyTimesU)
{
    struct Case
    {
        const char* what;
        int mode;
        double u, gain;
    };
    const Case cases[] = { { "Band-pass", 1, std::sqrt (3.5), 1.7 }, { "Telephone", 2, std::sqrt (1.8), 2.0 } };
    for (const auto& c : cases)
    {
        const double lo = 1000 / c.u, hi = 1000 * c.u;
        for (double hz : { lo / 2, lo, 1000.0, hi, hi * 2 })
            EXPECT_NEAR (legacyGain (c.mode, 1000, 0, hz), c.gain * bandModel (lo, hi, hz), 0.07 * c.gain * bandModel (lo, hi, hz))
                << c.what << " at " << hz;
    }
    // Shape widens the band.
    EXPECT_GT (legacyGain (1, 1000, 1.0f, 300), 1.3 * legacyGain (1, 1000, -1.0f, 300));
}
