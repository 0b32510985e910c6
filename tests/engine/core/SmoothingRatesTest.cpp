// Every smoother and fade keeps its time in seconds at every sample rate: the 10 ms smoothers of the
// frame and of each module's controls, the duck gain and the ducker's attack, the delays' 40 ms time
// glide, the routing's 5 ms fade, the filter's 5 ms slope fade and its 18 ms edge glide. A step
// worked out for 48 kHz is right at 48 kHz only, so each is measured at 44.1, 96 and 192 kHz.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "EngineHarness.h"
#include "Filter.h"
#include "FlexDSP.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

namespace
{
constexpr float rates[] = { 44100.0f, 96000.0f, 192000.0f };

// A steady input of `level` on both channels through a prepared engine, in blocks as a host gives
// them, straight as the engine gives it out (a steady input is the same however late it comes).
std::vector<float> steady (Engine& engine, const Settings& s, float level, std::size_t length)
{
    std::vector<float> left (length, level), right (length, level);
    for (std::size_t i = 0; i < length; i += 256)
    {
        const int n = (int) std::min<std::size_t> (256, length - i);
        engine.process (left.data() + i, right.data() + i, n, s, 120.0f);
    }
    return left;
}

// The first sample at which `y` has gone `share` of its way from `from` to `to`.
std::size_t crossing (const std::vector<float>& y, float from, float to, double share)
{
    std::size_t i = 0;
    while (i < y.size() && ((double) y[i] - from) / ((double) to - from) < share)
        ++i;
    return i;
}

// Samples a one-pole movement from `from` to `to` takes from 1 − e⁻¹ to 1 − e⁻³ of its way: two time
// constants, wherever in `y` the movement starts.
double twoTimeConstants (const std::vector<float>& y, float from, float to)
{
    return (double) crossing (y, from, to, 1.0 - std::exp (-3.0)) - (double) crossing (y, from, to, 1.0 - std::exp (-1.0));
}

Settings quiet()
{
    Settings s = test::defaultSnapshot();
    s.on = {};
    s.mix = 1.0f;
    s.delay1.feed = 0.0f; // Delay 1's own sound stays out: its path alone shows its gains
    return s;
}

const Patch throughDelay1 = patchOf ({ { inputPort, delay1Port }, { delay1Port, outputPort } });
} // namespace

// Each 10 ms smoother moves the output of a steady input from one level to another, alone. Every row
// names the levels before and after; the time between the crossings of 1 − e⁻¹ and 1 − e⁻³ of the
// way is two time constants.
TEST (SampleRates, TenMillisecondSmoothersKeepTheirTime)
{
    struct Row
    {
        const char* what;
        Patch patch;
        float input;
        std::function<void (Settings&)> before, after;
        float from, to;        // the output's way
        float settled = -1.0f; // the output before, where it jumps as the movement starts
    };
    const Row rows[] = {
        { "output gain", throughDelay1, 1.0f, [] (Settings& s) { s.mix = 0.0f; }, [] (Settings& s) { s.output = -20.0f; }, 1.0f, 0.1f },
        { "input gain", throughDelay1, 1.0f, [] (Settings& s) { s.mix = 0.0f; }, [] (Settings& s) { s.input = -20.0f; }, 1.0f, 0.1f },
        { "mix", throughDelay1, 1.0f, [] (Settings& s) { s.mix = 0.0f; }, [] (Settings& s) { s.mix = 1.0f; }, 1.0f, 0.0f },
        { "bypass", throughDelay1, 1.0f,
          [] (Settings& s) {
              s.mix = 0.0f;
              s.input = -20.0f;
          },
          [] (Settings& s) { s.bypass = true; }, 0.1f, 1.0f },
        // Delay 1 in insert use at level 0.5 and amount 0 carries half the input; return mode cuts
        // the dry at once and fades that wet in.
        { "return mode", throughDelay1, 1.0f,
          [] (Settings& s) {
              s.mix = 0.0f;
              s.on[0] = s.insert[0] = true;
              s.amount[0] = 0.0f;
              s.level[0] = 0.5f;
          },
          [] (Settings& s) { s.returnMode = true; }, 0.0f, 0.5f, 1.0f },
        { "level of a module with an insert switch", throughDelay1, 1.0f,
          [] (Settings& s) {
              s.on[0] = s.insert[0] = true;
              s.amount[0] = 0.0f;
          },
          [] (Settings& s) { s.level[0] = 0.5f; }, 1.0f, 0.5f },
        { "amount", throughDelay1, 1.0f,
          [] (Settings& s) {
              s.on[0] = s.insert[0] = true;
              s.amount[0] = 0.0f;
          },
          [] (Settings& s) { s.amount[0] = 1.0f; }, 1.0f, 0.0f },
        { "insert switch", throughDelay1, 1.0f, [] (Settings& s) { s.insert[0] = true; }, [] (Settings& s) { s.insert[0] = false; },
          1.0f, 0.0f },
        { "on switch", throughDelay1, 1.0f,
          [] (Settings& s) {
              s.on[0] = s.insert[0] = true;
              s.amount[0] = 0.0f;
              s.level[0] = 0.5f;
          },
          [] (Settings& s) { s.on[0] = false; }, 0.5f, 1.0f },
        // Delay 1 switched off in insert use hands the Filter the input; at amount 0 its port is
        // the input at its level.
        { "level of a module without an insert switch",
          patchOf ({ { inputPort, delay1Port }, { delay1Port, filterPort }, { filterPort, outputPort } }), 1.0f,
          [] (Settings& s) {
              s.insert[0] = true;
              s.on[3] = true;
              s.amount[3] = 0.0f;
          },
          [] (Settings& s) { s.level[3] = 0.5f; }, 1.0f, 0.5f },
        // A steady loud input holds the ducker's envelope above full depth: the gain alone moves.
        { "duck gain", throughDelay1, 0.5f, [] (Settings& s) { s.insert[0] = true; }, [] (Settings& s) { s.duck = 1.0f; }, 0.5f,
          0.5f * std::pow (10.0f, -18.0f / 20.0f) },
    };
    for (const float rate : rates)
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << row.what);
            Settings s = quiet();
            row.before (s);
            Engine engine;
            engine.requestPatch (row.patch);
            engine.prepare (rate, s);
            const auto settled = steady (engine, s, row.input, (std::size_t) (0.05f * rate));
            ASSERT_NEAR (settled.back(), row.settled >= 0.0f ? row.settled : row.from, 1e-6f);

            row.after (s);
            const auto moving = steady (engine, s, row.input, (std::size_t) (0.1f * rate));
            ASSERT_NEAR (moving.back(), row.to, 1e-3f * std::abs (row.to - row.from)) << "it never got there";
            EXPECT_NEAR (twoTimeConstants (moving, row.from, row.to), 2.0 * 0.010 * rate, 2.0);
        }
}

// The ducker's envelope rises with a 10 ms attack, and the duck gain follows it: an input at the
// level of full depth after a quiet one takes the wet down in the same time at every rate as at
// 48 kHz. (An input far above it would reach full depth within a few milliseconds whatever the
// attack, and show the gain's own time.)
TEST (SampleRates, DuckerAttacksInTheSameTime)
{
    // Seconds from the wet's fall through −3 dB to its fall through −15 dB of the ducker's 18.
    auto attack = [] (float rate) {
        Settings s = quiet();
        s.insert[0] = true; // Delay 1 off in insert use passes the input to the wet sum at unity
        s.duck = 1.0f;
        Engine engine;
        engine.requestPatch (throughDelay1);
        engine.prepare (rate, s);
        steady (engine, s, 0.001f, (std::size_t) (0.5f * rate));
        const float level = 0.2f;
        auto y = steady (engine, s, level, (std::size_t) (0.3f * rate));
        y.erase (y.begin(), y.begin() + (long) crossing (y, 0.0f, level, 0.5)); // from the input's arrival
        const float ducked = level * std::pow (10.0f, -18.0f / 20.0f);
        auto share = [] (double db) { return (1.0 - std::pow (10.0, db / 20.0)) / (1.0 - std::pow (10.0, -18.0 / 20.0)); };
        return ((double) crossing (y, level, ducked, share (-15.0)) - (double) crossing (y, level, ducked, share (-3.0))) / rate;
    };
    const double reference = attack (48000.0f);
    EXPECT_GT (reference, 0.01);
    for (const float rate : rates)
        EXPECT_NEAR (attack (rate), reference, 2.0 / rate + 1.0 / 48000.0) << rate << " Hz";
}

// Each delay's time glides 40 ms toward a new time: after one time constant it has gone 1 − e⁻¹ of
// the way, as its own time says in seconds.
TEST (SampleRates, DelayTimesGlideInFortyMilliseconds)
{
    for (const float rate : rates)
        for (const int n : { 0, 1 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, delay " << n + 1);
            Settings s = test::soloSnapshot (n);
            auto& d = n == 0 ? s.delay1 : s.delay2;
            d.mode = 0;
            d.ms = 250.0f;
            Engine engine;
            engine.prepare (rate, s);
            steady (engine, s, 0.1f, (std::size_t) (0.05f * rate));
            const double from = engine.delay (n).currentTime();
            ASSERT_NEAR (from, 0.25 * rate, 1e-3);

            d.ms = 50.0f;
            const auto glide = (std::size_t) std::lround (0.04 * rate);
            steady (engine, s, 0.1f, glide);
            const double to = engine.delay (n).timeTarget;
            ASSERT_NEAR (to, 0.05 * rate, 1e-3);
            const double gone = (from - engine.delay (n).currentTime()) / (from - to);
            EXPECT_NEAR (gone, 1.0 - std::exp (-(double) glide / (0.04 * rate)), 1e-6);
        }
}

// A new routing comes in through a 5 ms fade-out of the wet and a 5 ms fade-in: a steady wet dips to
// silence and back, each half as long in seconds at every rate.
TEST (SampleRates, RoutingFadesTakeFiveMilliseconds)
{
    for (const float rate : rates)
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");
        Settings s = quiet();
        s.insert[0] = s.insert[1] = true; // both delays off in insert use: each passes the input at unity
        Engine engine;
        engine.requestPatch (throughDelay1);
        engine.prepare (rate, s);
        ASSERT_EQ (steady (engine, s, 1.0f, (std::size_t) (0.05f * rate)).back(), 1.0f);

        engine.requestPatch (patchOf ({ { inputPort, delay2Port }, { delay2Port, outputPort } }));
        const auto y = steady (engine, s, 1.0f, (std::size_t) (0.05f * rate));
        std::size_t start = 0;
        while (start < y.size() && y[start] == 1.0f)
            ++start;
        std::size_t silent = start;
        while (silent < y.size() && y[silent] != 0.0f)
            ++silent;
        std::size_t back = silent;
        while (back < y.size() && y[back] != 1.0f)
            ++back;
        ASSERT_LT (back, y.size()) << "the new routing never faded in";
        EXPECT_NEAR ((double) (silent - start + 1), 0.005 * rate, 2.0) << "fade-out";
        EXPECT_NEAR ((double) (back - silent), 0.005 * rate, 2.0) << "fade-in";
    }
}

// A new slope fades in over 5 ms: after one time constant the new slope's share is 1 − e⁻¹.
TEST (SampleRates, FilterSlopesFadeInFiveMilliseconds)
{
    for (const float rate : rates)
        for (const int edge : { FlexDSP::highPass, FlexDSP::lowPass })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, edge " << edge);
            FlexDSP f;
            f.prepare (rate);
            f.configure (400.0, 5000.0, 0.0, 0.0, 0, 0);
            f.reset();
            f.configure (400.0, 5000.0, 0.0, 0.0, edge == FlexDSP::highPass ? 2 : 0, edge == FlexDSP::lowPass ? 2 : 0);
            ASSERT_TRUE (f.edges[(std::size_t) edge].fading);
            const auto fade = (int) std::lround (0.005 * rate);
            for (int i = 0; i < fade; ++i)
                f.advanceFades();
            EXPECT_NEAR (f.edges[(std::size_t) edge].weights[2], 1.0 - std::exp (-(double) fade / (0.005 * rate)), 1e-9);
        }
}

// The edges glide at block rate with an 18 ms time constant, whatever the rate and the block size.
TEST (SampleRates, FilterEdgesGlideInEighteenMilliseconds)
{
    for (const float rate : rates)
        for (const int block : { 64, 512 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, blocks of " << block);
            Filter f;
            f.prepare (rate);
            Settings s = test::soloSnapshot (filterPort);
            s.filterHP = 100.0f;
            f.update (s, true, block);
            s.filterHP = 1000.0f;
            const int blocks = (int) std::lround (0.018 * rate / block);
            for (int b = 0; b < blocks; ++b)
                f.update (s, true, block);
            EXPECT_NEAR ((f.edgeFilter().hpFrequency - 100.0) / 900.0, 1.0 - std::exp (-(double) (blocks * block) / (0.018 * rate)), 1e-9);
        }
}
