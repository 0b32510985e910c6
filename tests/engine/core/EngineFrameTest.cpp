#include <gtest/gtest.h>

#include <functional>

#include "EngineHarness.h"

using namespace velmorafx;

namespace
{
constexpr float rate = 48000.0f;
using test::noise;
} // namespace

// Every frame smoother settles exactly on its target, so a settled frame is exact: bypass passes the
// input bit for bit, mix 0 % adds no wet, mix 100 % no dry, gains back at 0 dB are unity.
TEST (EngineFrame, SettledSmoothersLandExactlyOnTheirTargets)
{
    struct Case
    {
        const char* what;
        std::function<void (Settings&)> before, after;
        bool silent; // else the output must be the input
    };
    const Case cases[] = {
        { "bypass switched on", [] (Settings&) {}, [] (Settings& s) { s.bypass = true; }, false },
        { "bypass on with the tails of every module still running", [] (Settings& s) { s.on = { true, true, true, true, true, true }; },
          [] (Settings& s) { s.bypass = true; }, false },
        { "mix to 0 % with the reverb on", [] (Settings&) {}, [] (Settings& s) { s.mix = 0.0f; }, false },
        { "input and output gains back to 0 dB at mix 0 %",
          [] (Settings& s) {
              s.mix = 0.0f;
              s.input = -7.0f;
              s.output = 5.0f;
          },
          [] (Settings& s) {
              s.input = 0.0f;
              s.output = 0.0f;
          },
          false },
        { "mix to 100 % with every module off", [] (Settings& s) { s.on = {}; }, [] (Settings& s) { s.mix = 1.0f; }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Settings s = test::defaultSnapshot();
        c.before (s);
        Engine engine;
        engine.prepare (rate, s);
        auto l = noise (9600, 1), r = noise (9600, 2);
        test::run (engine, l, r, s);

        c.after (s);
        const auto inL = noise (48000, 3), inR = noise (48000, 4);
        auto outL = inL, outR = inR;
        test::run (engine, outL, outR, s);
        for (std::size_t i = 24000; i < inL.size(); ++i)
        {
            ASSERT_EQ (outL[i], c.silent ? 0.0f : inL[i]) << "sample " << i;
            ASSERT_EQ (outR[i], c.silent ? 0.0f : inR[i]) << "sample " << i;
        }
    }
}

// A render that starts bypassed plays none of the effect, not even during the first crossfade.
TEST (EngineFrame, BypassedFromTheFirstSamplePassesTheInput)
{
    Settings s = test::defaultSnapshot();
    s.on = { true, true, true, true, true, true };
    s.bypass = true;
    for (const bool fromPrepare : { true, false })
    {
        SCOPED_TRACE (fromPrepare ? "bypass in the snapshot given to prepare" : "bypass first seen with the first block");
        Settings prepared = s;
        prepared.bypass = fromPrepare;
        Engine engine;
        engine.prepare (rate, prepared);
        const auto inL = noise (4800, 5), inR = noise (4800, 6);
        auto outL = inL, outR = inR;
        test::run (engine, outL, outR, s);
        EXPECT_EQ (outL, inL);
        EXPECT_EQ (outR, inR);
    }
}
