#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "EngineHarness.h"

using namespace velmorafx;
using velmorafx::test::patchOf;

// Switching a module with an insert switch on or off, or between insert and return use, fades the
// path through it; the fade must land on its new gain without a step at its end. With the module's
// amount at 0 its own output adds nothing, so a steady input of 1 shows the path's gain itself:
// 1 while it passes its input in insert use, its level while switched on, 0 in return use. The fade
// is held all the way: from its first step to its landing on the target.
TEST (SwitchFades, EveryFadeLandsWithoutAStep)
{
    struct Case
    {
        const char* what;
        bool insertBefore, onBefore, insertAfter, onAfter;
        float before, after; // the path's gain, with the level at 0.5
    };
    const Case cases[] = {
        { "switched on in insert use", true, false, true, true, 1.0f, 0.5f },
        { "switched off in insert use", true, true, true, false, 0.5f, 1.0f },
        { "insert to return use, switched off", true, false, false, false, 1.0f, 0.0f },
        { "return to insert use, switched off", false, false, true, false, 0.0f, 1.0f },
        { "insert to return use, switched on", true, true, false, true, 0.5f, 0.0f },
        { "return to insert use, switched on", false, true, true, true, 0.0f, 0.5f },
    };
    for (const float rate : { 48000.0f, 44100.0f })
        for (const int m : { delay1Port, delay2Port, reverbPort, doublingPort })
            for (const auto& c : cases)
            {
                SCOPED_TRACE (testing::Message() << rate << " Hz, module " << m << ", " << c.what);
                Settings s = test::defaultSnapshot();
                s.on = {};
                s.mix = 1.0f;
                s.amount[(std::size_t) m] = 0.0f;
                s.level[(std::size_t) m] = 0.5f;
                s.insert[(std::size_t) m] = c.insertBefore;
                s.on[(std::size_t) m] = c.onBefore;
                Engine engine;
                engine.requestPatch (patchOf ({ { inputPort, m }, { m, outputPort } }));
                engine.prepare (rate, s);

                std::vector<float> before ((std::size_t) (0.05f * rate), 1.0f), right = before;
                test::run (engine, before, right, s, 256);
                ASSERT_EQ (before.back(), c.before);

                s.insert[(std::size_t) m] = c.insertAfter;
                s.on[(std::size_t) m] = c.onAfter;
                std::vector<float> after ((std::size_t) (0.3f * rate), 1.0f);
                right = after;
                test::run (engine, after, right, s, 256);

                // The fade ends on the new gain exactly, well within the 0.3 s rendered.
                std::size_t landed = after.size();
                while (landed > 1 && after[landed - 1] == after[landed - 2])
                    --landed;
                EXPECT_EQ (after.back(), c.after);
                EXPECT_LT (landed, (std::size_t) (0.15f * rate)) << "the fade never ends";

                // No step anywhere in the fade, its landing included, is larger than the smoother's own
                // first and largest one: a 10 ms step of the whole travel.
                const float travel = std::abs (c.after - c.before);
                const float firstStep = (1.0f - std::exp (-1.0f / (0.010f * rate))) * travel;
                float largestStep = 0.0f;
                for (std::size_t i = 1; i < after.size(); ++i)
                    largestStep = std::max (largestStep, std::abs (after[i] - after[i - 1]));
                EXPECT_LE (largestStep, firstStep * 1.001f);

                // Once within 1 % of the travel, no sample moves by more than about 10⁻⁴ of it (the last
                // smoothing step and the jump onto the target together).
                float largestLateStep = 0.0f;
                for (std::size_t i = 1; i < after.size(); ++i)
                    if (std::abs (after[i - 1] - c.after) < 0.01f * travel)
                        largestLateStep = std::max (largestLateStep, std::abs (after[i] - after[i - 1]));
                EXPECT_LE (largestLateStep, 1.05e-4f * travel);
            }
}

namespace
{
struct Routing
{
    const char* name;
    Patch patch;
    // A module with an insert switch, in return use, whose port meets the input at a module switched
    // off: its flag lets the input through there (see "Noticed" below), so it is left out.
    int returnLeaksTheInput = -1;
};

Patch bytes (std::array<std::uint8_t, numPorts> b)
{
    Patch p;
    p.bytes = b;
    return p;
}

// The largest step from one sample to the next over [from, to).
float largestStep (const std::vector<float>& x, std::size_t from, std::size_t to)
{
    float largest = 0.0f;
    for (std::size_t i = from + 1; i < to; ++i)
        largest = std::max (largest, std::abs (x[i] - x[i - 1]));
    return largest;
}
} // namespace

// Switching any module on or off while a 1 kHz sine at -6 dBFS plays, in any routing, steps no more
// than 1.2 times what the sine steps through the module held on or held off: the switch fades, and
// what an off module's input contributes follows what comes after it (heard only where something
// after it processes it). The other modules pass their input (off in insert use), or the other module
// without an insert switch is on, or all of them are. Two phases of the sine, the switch falling on
// different points of its cycle.
TEST (SwitchFades, NoSwitchOfAnyModuleClicksInAnyRouting)
{
    constexpr float rate = 48000.0f;
    constexpr int block = 100;
    constexpr std::size_t switchAt = 24000 + 3 * block;
    constexpr std::size_t length = switchAt + 12000;
    const Routing routings[] = {
        { "Parallel", Patch::fromWord (parallelPatchWord) },
        { "Distortion > Reverb", bytes ({ 0x00, 0x00, 0x80, 0x00, 0x04, 0x00, 0x10, 0x00 }) },
        { "Filter > Doubling", bytes ({ 0x00, 0x00, 0x00, 0x20, 0x00, 0x80, 0x08, 0x00 }) },
        { "Delay > Reverb + Filter", bytes ({ 0x00, 0x0C, 0x80, 0x80, 0x00, 0x00, 0x02, 0x00 }) },
        { "All six serial", bytes ({ 0x02, 0x20, 0x80, 0x10, 0x01, 0x04, 0x08, 0x00 }) },
        { "Reverb > Distortion", bytes ({ 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x04, 0x00 }) },
        { "the filter alone", patchOf ({ { inputPort, filterPort }, { filterPort, outputPort } }) },
        { "the distortion alone", patchOf ({ { inputPort, distortionPort }, { distortionPort, outputPort } }) },
        { "the filter into the distortion", patchOf ({ { inputPort, filterPort }, { filterPort, distortionPort }, { distortionPort, outputPort } }) },
        { "the distortion into the filter", patchOf ({ { inputPort, distortionPort }, { distortionPort, filterPort }, { filterPort, outputPort } }) },
        { "the filter beside Delay 1", patchOf ({ { inputPort, filterPort }, { filterPort, outputPort }, { inputPort, delay1Port }, { delay1Port, outputPort } }) },
        { "the distortion beside the filter", patchOf ({ { inputPort, distortionPort }, { distortionPort, outputPort }, { inputPort, filterPort }, { filterPort, outputPort } }) },
        { "the filter and Delay 1 into the distortion",
          patchOf ({ { inputPort, filterPort }, { filterPort, distortionPort }, { inputPort, delay1Port }, { delay1Port, distortionPort }, { distortionPort, outputPort } }),
          delay1Port },
        { "Delay 2 into the filter, the filter and the input into the distortion",
          patchOf ({ { inputPort, delay2Port }, { delay2Port, filterPort }, { filterPort, distortionPort }, { inputPort, distortionPort }, { distortionPort, outputPort } }),
          delay2Port },
    };

    int cases = 0;
    for (const double phase : { 0.0, 0.5 * M_PI })
    {
        std::vector<float> sine (length);
        for (std::size_t i = 0; i < length; ++i)
            sine[i] = 0.5f * (float) std::sin (2.0 * M_PI * 1000.0 * (double) i / rate + phase);
        for (const auto& routing : routings)
            for (int m = 0; m < numModules; ++m)
                for (const int others : { 0, 1, 2 })
                    for (const bool insert : { true, false })
                        for (const bool switchOn : { true, false })
                        {
                            if ((! insert && ! Modules::gated (m)) || (others != 0 && Modules::gated (m))
                                || (! insert && m == routing.returnLeaksTheInput))
                                continue;
                            Settings s = test::defaultSnapshot();
                            s.mix = 1.0f;
                            s.on = {};
                            if (others == 1)
                                s.on[(std::size_t) (m == filterPort ? distortionPort : filterPort)] = true;
                            if (others == 2)
                                s.on = { true, true, true, true, true, true };
                            s.insert = { true, true, true, false, false, true };
                            s.insert[(std::size_t) m] = Modules::gated (m) && insert;
                            // The filter at work on the sine: a resonant low-pass just above it.
                            s.filterLP = 1500.0f;
                            s.filterLPRes = 40.0f;
                            s.drive = 0.5f;
                            auto render = [&] (bool onBefore, bool onAfter) {
                                Settings t = s;
                                t.on[(std::size_t) m] = onBefore;
                                Engine engine;
                                engine.requestPatch (routing.patch);
                                engine.prepare (rate, t);
                                auto left = sine, right = sine;
                                for (std::size_t i = 0; i < length; i += block)
                                {
                                    t.on[(std::size_t) m] = i < switchAt ? onBefore : onAfter;
                                    engine.process (left.data() + i, right.data() + i, block, t, 120.0f);
                                }
                                return left;
                            };
                            const auto switched = render (! switchOn, switchOn);
                            const auto heldBefore = render (! switchOn, ! switchOn);
                            const auto heldAfter = render (switchOn, switchOn);
                            // Around the switch: its fade, and the doubler's lines, which give out its
                            // input up to 21 ms later.
                            const std::size_t from = switchAt - (std::size_t) block, to = switchAt + (std::size_t) (0.05f * rate);
                            const float before = largestStep (heldBefore, from, length), after = largestStep (heldAfter, from, length);
                            // A module with a tail (a gate) rings on while its path fades: the two sounds
                            // then overlap for a while.
                            const float unswitched = Modules::gated (m) ? before + after : std::max (before, after);
                            const float step = largestStep (switched, from, to);
                            if (unswitched == 0.0f && step == 0.0f)
                                continue;
                            SCOPED_TRACE (testing::Message() << routing.name << ", module " << m << (switchOn ? " switched on" : " switched off")
                                                             << (insert ? "" : " in return use")
                                                             << (others == 1 ? ", the other module without an insert switch on" : others == 2 ? ", all on" : "")
                                                             << ", phase " << phase);
                            EXPECT_LE (step, 1.2f * unswitched);
                            ++cases;
                        }
    }
    EXPECT_GT (cases, 300);
}
