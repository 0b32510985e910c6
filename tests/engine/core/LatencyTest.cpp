#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "EngineHarness.h"

using namespace velmorafx;

// With every module passing its input (the distortion at amount 0 or switched off, the filter off,
// the others off in insert use), each routing's output is the input exactly Engine::latency samples
// late: the dry signal, the distortion's paths and the paths beside it all arrive together.
TEST (Latency, EveryPathArrivesTogetherExactlyTheLatencyLate)
{
    struct Case
    {
        const char* what;
        Patch patch;
        int paths; // from the input to the output through a module in insert use (the wet takes no others)
    };
    const Case cases[] = {
        { "Parallel", Patch::fromWord (parallelPatchWord), 4 },
        { "Distortion > Reverb", test::patchOf ({ { 6, 4 }, { 4, 2 }, { 2, 7 } }), 1 },
        { "Filter > Doubling, without the distortion", test::patchOf ({ { 6, 3 }, { 3, 5 }, { 5, 7 } }), 1 },
        { "the distortion's path beside the doubling", test::patchOf ({ { 6, 4 }, { 4, 2 }, { 2, 7 }, { 6, 5 }, { 5, 7 } }), 2 },
        { "Delay 1 fed by the distortion and the input", test::patchOf ({ { 6, 4 }, { 4, 0 }, { 6, 0 }, { 0, 7 } }), 2 },
        { "the filter into the distortion and Delay 2", test::patchOf ({ { 6, 3 }, { 3, 4 }, { 3, 1 }, { 4, 2 }, { 2, 7 }, { 1, 7 } }), 2 },
    };
    for (const auto& c : cases)
        for (const bool distortionOn : { true, false })
            for (const int block : { 512, 7 })
            {
                SCOPED_TRACE (testing::Message() << c.what << (distortionOn ? ", distortion on at amount 0" : ", distortion off")
                                                 << ", blocks of " << block);
                Settings s = test::defaultSnapshot();
                s.on = {};
                s.insert = { true, true, true, false, false, true };
                s.on[distortionPort] = distortionOn;
                s.amount[distortionPort] = 0.0f;
                Engine engine;
                engine.requestPatch (c.patch);
                engine.prepare (48000.0f, s);
                const auto inL = test::noise (4000, 3), inR = test::noise (4000, 4);
                auto outL = inL, outR = inR;
                for (std::size_t i = 0; i < outL.size(); i += (std::size_t) block)
                {
                    const int n = (int) std::min ((std::size_t) block, outL.size() - i);
                    engine.process (outL.data() + i, outR.data() + i, n, s, 120.0f);
                }
                const float gain = 0.5f + 0.5f * (float) c.paths;
                for (std::size_t i = 0; i < outL.size(); ++i)
                {
                    const float l = i < Engine::latency ? 0.0f : inL[i - Engine::latency] * gain;
                    const float r = i < Engine::latency ? 0.0f : inR[i - Engine::latency] * gain;
                    ASSERT_NEAR (outL[i], l, 1e-6f) << "sample " << i;
                    ASSERT_NEAR (outR[i], r, 1e-6f) << "sample " << i;
                }
            }
}

// Switched on or off while playing, the distortion's path takes over from the wet's delay, or its
// input from its output, without a gap or an overlap: at amount 0 the output stays the input exactly
// the latency late, and at amount 1 it is that once the distortion has faded out, with nothing it had
// on its way dropped.
TEST (Latency, SwitchingTheDistortionKeepsTheWetContinuous)
{
    struct Case
    {
        const char* what;
        float amount;
        bool onAtStart, onAfter1000, onAfter2000;
        std::size_t exactFrom; // the first sample that must be the input, the latency late
    };
    const Case cases[] = {
        { "switched on", 0.0f, false, true, true, Engine::latency },
        { "switched off", 0.0f, true, false, false, Engine::latency },
        { "switched off and on again", 0.0f, true, false, true, Engine::latency },
        { "on and off again", 0.0f, false, true, false, Engine::latency },
        { "switched off at full amount", 1.0f, true, false, false, 6000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Settings s = test::defaultSnapshot();
        s.on = {};
        s.insert = { false, false, true, false, false, false };
        s.amount[distortionPort] = c.amount;
        s.mix = 1.0f;
        Engine engine;
        engine.requestPatch (test::patchOf ({ { 6, 4 }, { 4, 2 }, { 2, 7 } }));
        s.on[distortionPort] = c.onAtStart;
        engine.prepare (48000.0f, s);
        const auto inL = test::noise (8000, 5), inR = test::noise (8000, 6);
        auto outL = inL, outR = inR;
        for (std::size_t i = 0; i < outL.size(); i += 100)
        {
            s.on[distortionPort] = i < 1000 ? c.onAtStart : i < 2000 ? c.onAfter1000 : c.onAfter2000;
            engine.process (outL.data() + i, outR.data() + i, 100, s, 120.0f);
        }
        for (std::size_t i = c.exactFrom; i < outL.size(); ++i)
        {
            ASSERT_NEAR (outL[i], inL[i - Engine::latency], 1e-6f) << "sample " << i;
            ASSERT_NEAR (outR[i], inR[i - Engine::latency], 1e-6f) << "sample " << i;
        }
    }
}

// A prepare aligns the graph to what its snapshot switches on: an engine that played with the
// distortion on and is prepared again without it renders as one that played with it off.
TEST (Latency, APrepareWithTheDistortionOffForgetsItsLatency)
{
    Settings on = test::defaultSnapshot();
    on.on = { true, true, true, true, true, true };
    on.mix = 0.7f;
    Settings off = on;
    off.on[distortionPort] = false;

    std::array<std::vector<float>, 2> outputs;
    for (const bool distortionWasOn : { true, false })
    {
        Engine engine;
        engine.requestPatch (Patch::fromWord (parallelPatchWord)); // the doubler's sweep beside it
        const Settings& before = distortionWasOn ? on : off;
        engine.prepare (48000.0f, before);
        auto warmL = test::noise (4800, 7), warmR = test::noise (4800, 8);
        for (std::size_t i = 0; i < warmL.size(); i += 480)
            engine.process (warmL.data() + i, warmR.data() + i, 480, before, 120.0f);
        engine.prepare (48000.0f, off);
        auto left = test::noise (48000, 9), right = test::noise (48000, 10);
        for (std::size_t i = 0; i < left.size(); i += 480)
            engine.process (left.data() + i, right.data() + i, 480, off, 120.0f);
        outputs[distortionWasOn ? 0 : 1] = left;
    }
    EXPECT_EQ (outputs[0], outputs[1]);
}
