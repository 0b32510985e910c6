/*
 * Checks what choosing a factory program or a filter preset does to the processor: the parameter
 * values it leaves, the notifications a host receives, the indices it refuses, and its behaviour
 * while another thread renders audio. Tests put a processor into a known state, apply a program,
 * then read parameters back by string id, by index, or as saved state bytes. Comparing whole saved
 * states is how the tests show that nothing changed, or that two processors ended up alike.
 * Expected values are written out by hand, so an intended change to a program's sound has to be
 * made here too.
 */
#include "StateHarness.h"

#include <map>
#include <thread>

using namespace velmorafx;
using namespace velmorafx::test;

namespace
{
using Values = std::map<param::Index, float>;

// The delay families every program derives when it leaves the older delay controls at their defaults.
const Values baseDelays {
    { param::delay1Flavor, 0 }, { param::delay1Mode, 0 }, { param::delay1Ms, 95 }, { param::delay1Division, 1 },
    { param::delay1Feel, 0 }, { param::delay1Feedback, 8 }, { param::delay1Feed, 100 }, { param::delay1Spatial, 0 },
    { param::delay1Legacy, 0 }, { param::delay2Flavor, 0 }, { param::delay2Mode, 1 }, { param::delay2Ms, 95 },
    { param::delay2Division, 4 }, { param::delay2Feel, 0 }, { param::delay2Feedback, 25 }, { param::delay2Feed, 100 },
    { param::delay2Spatial, 0 }, { param::delay2Legacy, 0 }, { param::doubleLeftMs, 16 }, { param::doubleRightMs, 21 },
};

// Records what the host hears, in order: 'c' a change, 'b'/'e' a gesture's begin and end, with the index.
struct HostLog : juce::AudioProcessorListener
{
    std::vector<std::pair<char, int>> events;
    int displayUpdates = 0;
    bool programChanged = false;

    // The new value is dropped, so the log can prove the order and grouping of notifications but
    // not what was written.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { events.push_back ({ 'c', index }); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ 'b', index }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ 'e', index }); }
    // Each call overwrites the flag, so it describes the last update. It is true only when
    // program, parameter info and latency were all reported in that one call, not spread over
    // several.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        ++displayUpdates;
        programChanged = details.programChanged && details.parameterInfoChanged && details.latencyChanged;
    }
};
} // namespace

TEST (Programs, NamesAreFixed)
{
    VelmoraFXProcessor p;
    EXPECT_EQ (p.getNumPrograms(), 23);
    EXPECT_EQ (p.getProgramName (0), "Velmora Plate");
    EXPECT_EQ (p.getProgramName (7), "Delay Bloom + Telephone");
    EXPECT_EQ (p.getProgramName (22), "Fuzz Drive");
    // Valid indices run from 0 to 22, so 23 is the first one past the end and -1 the first one
    // before the start.
    EXPECT_EQ (p.getProgramName (23), "");
    EXPECT_EQ (p.getProgramName (-1), "");
    // Renaming is accepted without an error but has no effect, because the names are fixed.
    p.changeProgramName (0, "Mine");
    EXPECT_EQ (p.getProgramName (0), "Velmora Plate");
}

TEST (Programs, AnIndexOutsideTheProgramsChangesNothing)
{
    VelmoraFXProcessor p;
    // The state is moved away from a fresh processor's first, so that a stray reset or a partly
    // applied program has something visible to alter.
    p.setCurrentProgram (5);
    setPlain (p, "mix", 12);
    p.delay1Modern = false;
    // Taken once before the loop: every refused index is compared with the same bytes, so a change
    // made by an early index also fails the later ones.
    const auto before = saved (p);
    for (int index : { 23, -1, 1000 })
    {
        p.setCurrentProgram (index);
        EXPECT_EQ (saved (p), before) << index;
    }
}

TEST (Programs, ReturnModeSurvivesAProgramChangeAndNothingElseDoes)
{
    for (int program = 0; program < 23; ++program)
    {
        SCOPED_TRACE (program);
        VelmoraFXProcessor p;
        setPlain (p, "returnMode", 1);
        setPlain (p, "bypass", 1);
        // The values 3 and 4000 work as markers because no program sets them. A new program that
        // used either one would fail the inequality checks below even though it had been applied
        // correctly.
        setPlain (p, "edge2", 3);
        setPlain (p, "frequency", 4000);
        // Cleared so that the later check proves the program itself turns all three back on.
        p.delay1Modern = p.delay2Modern = p.filterModern = false;
        p.setCurrentProgram (program);
        EXPECT_EQ (plainOf (p, "returnMode"), 1.0f);
        EXPECT_EQ (plainOf (p, "bypass"), 0.0f);
        EXPECT_NE (plainOf (p, "edge2"), 3.0f);
        EXPECT_NE (plainOf (p, "frequency"), 4000.0f);
        EXPECT_TRUE (p.delay1Modern && p.delay2Modern && p.filterModern);
        EXPECT_EQ (p.getCurrentProgram(), program);

        // Repeated with the opposite value: the first pass alone would also succeed if programs
        // simply wrote 1. Only leaving the parameter as it was satisfies both passes.
        setPlain (p, "returnMode", 0);
        p.setCurrentProgram (program);
        EXPECT_EQ (plainOf (p, "returnMode"), 0.0f);
    }
}

TEST (Programs, ProgramsLeaveTheirOwnSettings)
{
    // Each row lists just the settings worth pinning for that program; parameters left out of a
    // row are not checked by this test.
    const struct
    {
        int program;
        std::vector<std::pair<const char*, float>> expected;
    } cases[] = {
        { 16, // "Tape Delay"
          { { "on0", 1 }, { "on2", 0 }, { "delay1Mode", 0 }, { "delay1Ms", 77 }, { "delay2Flavor", 2 },
            { "delay2Spatial", 1 }, { "shortTone", 1 }, { "longTone", 3 } } },
        { 13, // "Bright Filter - Full Wet"
          { { "filterHP", 500 }, { "filterLP", 18000 }, { "filterHPRes", 10 }, { "filterLPRes", 0 },
            { "filterHPSlope", 0 }, { "filterLPSlope", 0 }, { "mix", 100 }, { "on3", 1 }, { "on2", 0 }, { "shape", 100 },
            { "patch", 5 }, { "edge0", 0 }, { "edge1", 0 }, { "edge2", 0 }, { "edge3", 128 }, { "edge4", 0 },
            { "edge5", 0 }, { "edge6", 8 } } },
        { 0, { { "on0", 0 }, { "on2", 1 }, { "verbMode", 2 }, { "decay", 2.3f }, { "lpf", 14202 }, { "patch", 0 },
               { "filterHP", 20 }, { "filterHPSlope", 1 }, { "edge4", 39 } } },
        { 5, { { "on4", 1 }, { "verbMode", 1 }, { "decay", 4.4f }, { "driveMode", 2 }, { "drive", 85 }, { "patch", 6 },
               { "input", 6 }, { "output", -6 } } },
        { 7, { { "patch", 3 }, { "filterMode", 2 }, { "shape", -80 }, { "filterHP", 850 }, { "filterLP", 2600 },
               { "filterHPRes", 10 }, { "filterLPRes", 18 } } },
        { 6, { { "filterHP", 500 }, { "filterLP", 3000 }, { "filterHPSlope", 1 }, { "doubleMode", 1 } } },
        { 12, { { "filterHP", 90 }, { "filterLP", 2200 }, { "shape", -100 } } },
        { 11, { { "filterHP", 850 }, { "filterMode", 2 }, { "frequency", 1200 } } },
        { 10, { { "verbMode", 0 }, { "decay", 0.82f }, { "predelay", 55 }, { "hpf", 67 }, { "lpf", 7824 } } },
        { 21, { { "driveMode", 1 }, { "drive", 100 }, { "patch", 5 }, { "edge4", 128 }, { "edge6", 16 }, { "edge3", 0 } } },
        { 2, { { "on1", 1 }, { "amount1", 90 }, { "amount2", 55 }, { "duck", 15 } } },
    };
    for (const auto& c : cases)
    {
        // A new processor for each row, so a value left by an earlier program cannot satisfy a
        // later row.
        VelmoraFXProcessor p;
        p.setCurrentProgram (c.program);
        // The tolerance is absolute. It absorbs float rounding in values such as 2.3, yet is far
        // too small to hide a wrong step in a switch or choice.
        for (const auto& [id, v] : c.expected)
            EXPECT_NEAR (plainOf (p, id), v, 1e-4f) << p.getProgramName (c.program) << " " << id;
    }
}

TEST (Programs, DelayFamiliesAndDoublerVoicesFollowTheOlderControls)
{
    // Only departures from the base table are listed. Program 16, for example, expects 77 ms on
    // both delays but still takes delay2Division 4 and doubler times 16 and 21 from the base. A
    // program with no entry, such as 0, must match the base exactly.
    const std::map<int, Values> differences {
        { 1, { { param::delay1Ms, 115 }, { param::delay1Feedback, 18 }, { param::delay2Ms, 115 } } },
        { 2, { { param::delay2Feedback, 38 } } },
        { 3, { { param::doubleLeftMs, 23 }, { param::doubleRightMs, 28 } } },
        { 6, { { param::doubleLeftMs, 23 }, { param::doubleRightMs, 28 } } },
        { 7, { { param::delay2Feel, 1 }, { param::delay2Feedback, 50 } } },
        { 8, { { param::delay1Feedback, 15 }, { param::delay2Feedback, 35 } } },
        { 9, { { param::doubleLeftMs, 23 }, { param::doubleRightMs, 28 } } },
        { 16, { { param::delay1Ms, 77 }, { param::delay1Feedback, 26 }, { param::delay2Flavor, 2 }, { param::delay2Spatial, 1 },
                { param::delay2Ms, 77 }, { param::delay2Feedback, 39 } } },
        { 17, { { param::delay1Ms, 77 }, { param::delay1Feedback, 26 }, { param::delay2Flavor, 1 }, { param::delay2Division, 3 },
                { param::delay2Ms, 77 } } },
        { 18, { { param::delay1Ms, 77 }, { param::delay1Feedback, 26 }, { param::delay2Flavor, 2 }, { param::delay2Spatial, 1 },
                { param::delay2Ms, 77 }, { param::delay2Feedback, 39 } } },
    };
    // One processor is deliberately reused for all programs, so leftovers show up: program 18 sets
    // delay1Ms to 77, and program 19, which has no entry, must bring it back to 95.
    VelmoraFXProcessor p;
    for (int program = 0; program < 23; ++program)
    {
        // A fresh copy each time round, so one program's overrides do not carry into the next
        // one's expectations.
        auto expected = baseDelays;
        if (const auto d = differences.find (program); d != differences.end())
            for (const auto& [id, v] : d->second)
                expected[id] = v;
        p.setCurrentProgram (program);
        for (const auto& [id, v] : expected)
            EXPECT_FLOAT_EQ (p.value (id), v) << p.getProgramName (program) << " " << param::id (id);
    }
}

TEST (Programs, EveryWriteIsItsOwnGestureAfterAGesturelessReset)
{
    VelmoraFXProcessor p;
    HostLog log;
    p.addListener (&log);
    p.setCurrentProgram (7);
    // The log is a local destroyed before the processor, so it is detached while both still exist.
    p.removeListener (&log);

    // This must stop the test on failure: the loop below indexes the first param::count events,
    // and the subtraction after it is unsigned and would wrap around if there were fewer.
    ASSERT_GT (log.events.size(), (size_t) param::count);
    // The reset comes first, as one bare change per parameter in index order, with no begin or end
    // around any of them.
    for (int i = 0; i < param::count; ++i)
        EXPECT_EQ (log.events[(size_t) i], std::make_pair ('c', i)) << i;
    const auto gestures = log.events.size() - param::count;
    // What follows the reset must split into whole begin, change, end triples. That keeps k + 1
    // and k + 2 inside the vector, and together with the earlier size check guarantees at least
    // one triple.
    ASSERT_EQ (gestures % 3, 0u);
    for (size_t k = param::count; k < log.events.size(); k += 3)
    {
        // The index is taken from the begin event, and the other two must agree with it, so
        // interleaved gestures of different parameters fail.
        const int index = log.events[k].second;
        EXPECT_EQ (log.events[k], std::make_pair ('b', index)) << k;
        EXPECT_EQ (log.events[k + 1], std::make_pair ('c', index)) << k;
        EXPECT_EQ (log.events[k + 2], std::make_pair ('e', index)) << k;
    }
    // The event at param::count opens the first gesture, so the one after it is its change:
    // returnMode is the first parameter written once the reset is over.
    EXPECT_EQ (log.events[param::count + 1].second, (int) param::returnMode);
    EXPECT_EQ (log.displayUpdates, 1);
    EXPECT_TRUE (log.programChanged);
}

TEST (Programs, FilterPresetsOutsideTheTableChangeNothing)
{
    VelmoraFXProcessor p;
    // Starts as false because a valid preset sets it to true, which makes a refused index
    // distinguishable from an accepted one.
    p.filterModern = false;
    const auto before = saved (p);
    for (int k : { 6, -1 })
    {
        p.setFilterPreset (k);
        EXPECT_EQ (saved (p), before) << k;
        EXPECT_FALSE (p.filterModern);
    }
    // The last valid preset acts as the counter-check: the flag that stayed false above now
    // changes, so the refusals did not pass merely because the call never does anything.
    p.setFilterPreset (5);
    EXPECT_TRUE (p.filterModern);
    EXPECT_FLOAT_EQ (p.value (param::filterHP), 350);
    EXPECT_FLOAT_EQ (p.value (param::filterLPRes), 75);
    EXPECT_FLOAT_EQ (p.value (param::filterLPSlope), 2);
}

// Run on its own under ThreadSanitizer: the message thread applies programs while the audio thread runs.
TEST (ProgramRace, ProgramsApplyWhileTheAudioThreadProcesses)
{
    constexpr int blockSize = 128;
    VelmoraFXProcessor p;
    prepare (p, 48000.0, blockSize);
    std::atomic<bool> stop { false }, allFinite { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&] {
        // The input is made once and copied into the block on every pass, because processing
        // overwrites the block in place and would otherwise be fed its own output.
        const auto input = tone (blockSize, 0.5f);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            block.makeCopyOf (input, true);
            p.processBlock (block, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (block.getSample (c, i)))
                        allFinite = false;
            // Counted after the samples have been examined, so a count seen by the other thread
            // stands for a block that was both processed and checked.
            ++blocks;
        }
    });

    // The second round adds the step from program 22 back to 0, which a single pass would not
    // reach.
    for (int round = 0; round < 2; ++round)
        for (int program = 0; program < 23; ++program)
        {
            // Without the wait that follows, many programs could be applied between two blocks and
            // the threads would hardly overlap.
            p.setCurrentProgram (program);
            // Let at least one block run on each program.
            for (const int seen = blocks.load(); blocks.load() == seen;)
                std::this_thread::yield();
        }
    // Set before joining, since the audio loop ends only when it sees this flag.
    stop = true;
    audio.join();

    EXPECT_TRUE (allFinite);
    // A processor that never played and received only program 22, the last one applied above.
    // Equal saved states mean that neither the concurrent blocks nor the earlier programs left a
    // trace.
    VelmoraFXProcessor quiet;
    quiet.setCurrentProgram (22);
    EXPECT_EQ (saved (p), saved (quiet));
}
