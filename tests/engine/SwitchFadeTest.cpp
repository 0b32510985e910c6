#include <gtest/gtest.h>

#include <cmath>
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
