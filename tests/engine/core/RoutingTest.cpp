/*
 * Checks how a patch, a set of cables between ports, is validated and compiled into an evaluation
 * order, source lists and active flags. Ports 0 to 5 are the modules, 6 is the input and 7 the
 * output. Most tests only compile a patch and inspect the result; the last one also renders sound,
 * to show that modules marked active are really heard.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

namespace
{
CompiledRouting compiledFor (const Patch& p)
{
    Engine engine;
    engine.requestPatch (p);
    engine.prepare (48000.0f, test::defaultSnapshot());
    return engine.routing();
}
} // namespace

TEST (Routing, ParallelIsValidWithItsOrderAndSources)
{
    const Patch parallel = Patch::fromWord (parallelPatchWord);
    // One byte per sending port, one bit per receiving port: byte 4 is 0x27, bits 0, 1, 2 and 5,
    // so port 4 feeds those four.
    EXPECT_EQ (parallel.bytes, (std::array<std::uint8_t, 8> { 0x80, 0x80, 0x80, 0x10, 0x27, 0x80, 0x08, 0x00 }));
    ASSERT_TRUE (parallel.valid());

    const auto r = compiledFor (parallel);
    EXPECT_EQ (r.order, (std::array<int, 6> { 3, 4, 0, 1, 2, 5 }));
    EXPECT_EQ (r.active, (std::array<bool, 6> { true, true, true, true, true, true }));
    ASSERT_EQ (r.outputSourceCount, 4);
    // Compares just the four entries that outputSourceCount covers.
    EXPECT_EQ ((std::array<int, 4> { r.outputSources[0], r.outputSources[1], r.outputSources[2], r.outputSources[3] }),
               (std::array<int, 4> { 0, 1, 2, 5 }));
}

TEST (Routing, Validity)
{
    struct Case
    {
        const char* what;
        Patch patch;
        bool valid;
    };
    Patch outputSends = patchOf ({ { 6, 0 }, { 0, 7 } });
    // Sets the cable from the output to module 0 directly in the bytes.
    outputSends.bytes[7] = 0x01;
    // Validity asks for no path to the output: the empty patch and a lone cable into module 0 both
    // pass, while loops do not.
    const Case cases[] = {
        { "input to module 0 only", patchOf ({ { 6, 0 } }), true },
        { "input straight to output", patchOf ({ { 6, 7 } }), false },
        { "input to itself", patchOf ({ { 6, 6 } }), false },
        { "module feeds itself", patchOf ({ { 6, 2 }, { 2, 2 }, { 2, 7 } }), false },
        { "module feeds the input", patchOf ({ { 6, 2 }, { 2, 6 } }), false },
        { "two-module loop", patchOf ({ { 6, 0 }, { 0, 1 }, { 1, 0 }, { 1, 7 } }), false },
        { "three-module loop", patchOf ({ { 6, 0 }, { 0, 1 }, { 1, 2 }, { 2, 0 }, { 2, 7 } }), false },
        { "output sends", outputSends, false },
        { "empty", Patch {}, true },
        { "diamond", patchOf ({ { 6, 0 }, { 0, 1 }, { 0, 2 }, { 1, 3 }, { 2, 3 }, { 3, 7 } }), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.patch.valid(), c.valid) << c.what;
}

TEST (Routing, SourcesAreListedInPortOrderWithInputLast)
{
    // The cables into module 0 are given as 6, 5, 3 and must come back as 3, 5, 6.
    const auto r = compiledFor (patchOf ({ { 6, 0 }, { 5, 0 }, { 3, 0 }, { 6, 3 }, { 6, 5 }, { 0, 7 } }));
    ASSERT_EQ (r.sourceCount[0], 3);
    EXPECT_EQ (r.sources[0][0], 3);
    EXPECT_EQ (r.sources[0][1], 5);
    EXPECT_EQ (r.sources[0][2], 6);
}

TEST (Routing, ModulesOffAnyInputToOutputPathAreInactive)
{
    const auto dangling = compiledFor (patchOf ({ { 6, 0 } }));
    EXPECT_FALSE (dangling.active[0]);
    EXPECT_EQ (dangling.outputSourceCount, 0);

    // 1 is fed but leads nowhere, 2 leads to the output but is never fed: both stay in the order.
    const auto r = compiledFor (patchOf ({ { 6, 0 }, { 0, 1 }, { 0, 7 }, { 2, 7 } }));
    EXPECT_TRUE (r.active[0]);
    EXPECT_FALSE (r.active[1]);
    EXPECT_FALSE (r.active[2]);
    EXPECT_EQ (r.order, (std::array<int, 6> { 0, 1, 2, 3, 4, 5 }));
}

TEST (Routing, EvaluationOrderFollowsTheCables)
{
    // All six serial: Filter, Distortion, Delay 1, Delay 2, Doubling, Reverb.
    const Patch serial = Patch::fromWord (0x0008'0401'1080'2002ull);
    // The lowest byte belongs to port 0: 0x02 sends 0 to 1, then 0x20 sends 1 to 5, and byte 6,
    // 0x08, sends the input to 3. Following the cables gives 3, 4, 0, 1, 5, 2.
    ASSERT_TRUE (serial.valid());
    EXPECT_EQ (compiledFor (serial).order, (std::array<int, 6> { 3, 4, 0, 1, 5, 2 }));
}

// "All six serial" with every module on: all six stay active and are heard to the end of a long
// render, each changing the sound where it sits; switched off in turn, each one's part goes missing.
TEST (Routing, EveryModuleOfTheSixInSeriesStaysActiveAndIsHeard)
{
    const Patch serial = Patch::fromWord (0x0008'0401'1080'2002ull); // Filter, Distortion, Delay 1, Delay 2, Doubling, Reverb
    Settings s = test::defaultSnapshot();
    s.on = { true, true, true, true, true, true };
    for (const int m : { delay1Port, delay2Port, reverbPort, doublingPort })
    {
        // In insert use a module that is off passes its input on, so the chain stays whole when
        // each is switched off in turn.
        s.insert[(std::size_t) m] = true;
        s.amount[(std::size_t) m] = 0.5f;
    }
    s.mix = 1.0f;
    s.filterHP = 300.0f;
    s.filterLP = 4000.0f;
    s.drive = 0.5f;
    s.delay1.mode = s.delay2.mode = 0;
    s.delay1.ms = 30.0f;
    s.delay2.ms = 45.0f;

    constexpr float rate = 48000.0f;
    // Three seconds are rendered and the last half second, 24000 samples, is compared.
    const auto length = (std::size_t) (3.0f * rate), heard = (std::size_t) (0.5f * rate);
    auto render = [&] (const Settings& settings, CompiledRouting* routing = nullptr) {
        Engine engine;
        engine.requestPatch (serial);
        engine.prepare (rate, settings);
        auto l = test::noise (length, 7), r = test::noise (length, 8);
        for (std::size_t i = 0; i < length; ++i)
            l[i] = r[i] = 0.25f * (l[i] + r[i]);
        test::run (engine, l, r, settings);
        if (routing != nullptr)
            *routing = engine.routing();
        // The filter and the distortion are left out of this check, as are modules switched off
        // for the render.
        for (const int m : { delay1Port, delay2Port, reverbPort, doublingPort })
            if (settings.on[(std::size_t) m])
            {
                EXPECT_GT (engine.remainingTail (m), 0) << "module " << m << " went to rest with sound at its input";
            }
        return std::vector<float> (l.end() - (long) heard, l.end());
    };
    auto rms = [] (const std::vector<float>& v) {
        // Summed in double, so that small squares are not lost against a growing total.
        double sum = 0.0;
        for (const float x : v)
            sum += (double) x * x;
        return std::sqrt (sum / (double) v.size());
    };

    CompiledRouting routing;
    const auto all = render (s, &routing);
    EXPECT_EQ (routing.active, (std::array<bool, 6> { true, true, true, true, true, true }));
    EXPECT_EQ (routing.order, (std::array<int, 6> { 3, 4, 0, 1, 5, 2 }));
    for (int m = 0; m < numModules; ++m)
    {
        Settings without = s;
        without.on[(std::size_t) m] = false;
        const auto missing = render (without);
        std::vector<float> difference (all.size());
        // Both renders start from the same noise, so what remains is the part due to the missing
        // module.
        for (std::size_t i = 0; i < all.size(); ++i)
            difference[i] = all[i] - missing[i];
        // The part must exceed a tenth of the whole: if all six give an RMS of 0.1, more than 0.01
        // has to change.
        EXPECT_GT (rms (difference), 0.1 * rms (all)) << "module " << m << " is not heard";
    }
}
