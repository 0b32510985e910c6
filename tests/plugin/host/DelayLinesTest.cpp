#include "StateHarness.h"

#include <functional>

#include "DelayTiming.h"

using namespace velmorafx;

namespace
{
// After one block, each delay's time target is the time its settings ask for, not limited by lines
// too short for it.
void expectTimesPlayed (VelmoraFXProcessor& p, double rate, const char* what)
{
    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    juce::MidiBuffer midi;
    p.processBlock (block, midi);
    for (int n = 0; n < 2; ++n)
    {
        const auto asked = (float) delayRequest (p.settings(), n, 120.0f, (float) rate).time;
        EXPECT_EQ (p.signalEngine().delay (n).timeTarget, (double) asked) << what << ", delay " << n + 1;
    }
}
} // namespace

// Whatever the order of a host's calls, a restored state or a chosen program plays its delay times
// from the first block: the lines are sized for it at prepare, or grown when it comes after (also
// where the lines prepare left are too long to move in one block as a live move would).
TEST (DelayLines, RestoredStateOrProgramPlaysItsTimesBeforeOrAfterPrepare)
{
    VelmoraFXProcessor source;
    test::setPlain (source, "delay1Mode", 0);
    test::setPlain (source, "delay1Ms", 4000);
    test::setPlain (source, "delay2Division", 6);
    test::setPlain (source, "delay2Feel", 1); // dotted 1/1: 3 s at 120
    const auto state = test::saved (source);

    using Step = std::function<void (VelmoraFXProcessor&)>;
    for (const double rate : { 48000.0, 192000.0 })
    {
        const Step restore = [&state] (VelmoraFXProcessor& p) { test::load (p, state); };
        const Step prepare = [rate] (VelmoraFXProcessor& p) { test::prepare (p, rate, 64); };
        for (const bool restoredFirst : { true, false })
        {
            VelmoraFXProcessor p;
            (restoredFirst ? restore : prepare) (p);
            (restoredFirst ? prepare : restore) (p);
            expectTimesPlayed (p, rate, restoredFirst ? "state, then prepare" : "prepare, then state");
        }

        for (int program = 0; program < VelmoraFXProcessor::numPrograms; ++program)
            for (const bool chosenFirst : { true, false })
            {
                VelmoraFXProcessor p;
                const Step choose = [program] (VelmoraFXProcessor& q) { q.setCurrentProgram (program); };
                (chosenFirst ? choose : prepare) (p);
                (chosenFirst ? prepare : choose) (p);
                expectTimesPlayed (p, rate, (juce::String ("program ") + juce::String (program) + (chosenFirst ? ", then prepare" : " after prepare") + " at " + juce::String (rate)).toRawUTF8());
            }
    }
}
