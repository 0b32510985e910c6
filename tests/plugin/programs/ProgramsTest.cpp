/*
 * Pins down the 23 programs: their names, the value each leaves in every parameter, the
 * notifications a change sends to the host, and how a change behaves beside a running audio
 * thread. Expected settings are written as differences from the parameter defaults, and the delay
 * families as differences from baseDelays, so a program's entry shows only what sets it apart. Two
 * tests walk one processor through all programs in turn, which also catches values left over from
 * the program before. Where nothing may change, the saved state is compared before and after.
 */
#include "StateHarness.h"

#include <atomic>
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

} // namespace

TEST (Programs, NamesAreFixed)
{
    VelmoraFXProcessor p;
    EXPECT_EQ (p.getNumPrograms(), 23);
    EXPECT_EQ (p.getProgramName (0), "Velmora Plate");
    EXPECT_EQ (p.getProgramName (7), "Delay Bloom + Telephone");
    EXPECT_EQ (p.getProgramName (22), "Fuzz Drive");
    // The first index past the end and the one before the start both give an empty name.
    EXPECT_EQ (p.getProgramName (23), "");
    EXPECT_EQ (p.getProgramName (-1), "");
    // Renaming is accepted as a call but has no effect.
    p.changeProgramName (0, "Mine");
    EXPECT_EQ (p.getProgramName (0), "Velmora Plate");
}

TEST (Programs, AnIndexOutsideTheProgramsChangesNothing)
{
    VelmoraFXProcessor p;
    p.setCurrentProgram (5);
    // Moves the processor away from what program 5 left, so a call that fell back to some program,
    // or applied 5 again, would show in the saved state.
    setPlain (p, "mix", 12);
    p.delay1Modern = false;
    const auto before = saved (p);
    // 23 is the first index past the last program; it must be neither limited to 22 nor wrapped
    // round to 0.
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
        // Every value set here differs from what the programs leave, so the checks can tell a kept
        // value from one that was written again.
        setPlain (p, "returnMode", 1);
        setPlain (p, "bypass", 1);
        setPlain (p, "edge2", 3);
        setPlain (p, "frequency", 4000);
        // Lowered first to show that each program raises all three flags, including programs that
        // use no delay or filter.
        p.delay1Modern = p.delay2Modern = p.filterModern = false;
        p.setCurrentProgram (program);
        EXPECT_EQ (plainOf (p, "returnMode"), 1.0f);
        EXPECT_EQ (plainOf (p, "bypass"), 0.0f);
        // Only asks that the old value is gone; the exact value for each program is checked in the
        // next test.
        EXPECT_NE (plainOf (p, "edge2"), 3.0f);
        EXPECT_NE (plainOf (p, "frequency"), 4000.0f);
        EXPECT_TRUE (p.delay1Modern && p.delay2Modern && p.filterModern);
        EXPECT_EQ (p.getCurrentProgram(), program);

        // The second pass uses the other setting, since a program that simply wrote 1 would have
        // passed the first.
        setPlain (p, "returnMode", 0);
        p.setCurrentProgram (program);
        EXPECT_EQ (plainOf (p, "returnMode"), 0.0f);
    }
}

// Each program's own settings as plain values (choices by index, switches 0 or 1); every parameter
// not listed keeps its default. The delay families and doubler voice times derived from them are
// checked by the next test.
TEST (Programs, EveryProgramLeavesItsOwnSettingsAndDefaultsElsewhere)
{
    using Settings = std::vector<std::pair<const char*, float>>;
    // Groups shared by several programs. A program below is a list of such groups, merged into one
    // set of expected values.
    const Settings hall { { "verbMode", 1 }, { "decay", 4.4f }, { "predelay", 4 }, { "hpf", 160 }, { "lpf", 6100 } };
    const Settings room { { "verbMode", 0 }, { "decay", 0.82f }, { "predelay", 55 }, { "hpf", 67 }, { "lpf", 7824 } };
    // Wires the filter alone between input and output: edge3 holds just the Output bit, 128, edge6
    // holds just bit 3, the filter's, and the other masks are empty.
    const Settings filterOnly { { "patch", 5 }, { "edge0", 0 }, { "edge1", 0 }, { "edge2", 0 }, { "edge3", 128 },
                                { "edge4", 0 }, { "edge5", 0 }, { "edge6", 8 } };
    // The same wiring for the distortion: edge4 goes to the output and edge6 holds 16, the
    // Distortion bit.
    const Settings distortionOnly { { "patch", 5 }, { "edge0", 0 }, { "edge1", 0 }, { "edge2", 0 }, { "edge3", 0 },
                                    { "edge4", 128 }, { "edge5", 0 }, { "edge6", 16 } };
    // The short delay's settings are part of this base even for programs 17 and 18, which leave
    // on0 off; the next test finds them again in the derived delay 1 values.
    const Settings tapeBase { { "on2", 0 }, { "slap", 77 }, { "shortFeedback", 26 } };
    // Filter presets: HP, LP, HP resonance, LP resonance, HP slope, LP slope.
    auto filter = [] (float hp, float lp, float hpRes, float lpRes, float hpSlope, float lpSlope) {
        return Settings { { "filterHP", hp }, { "filterLP", lp }, { "filterHPRes", hpRes },
                          { "filterLPRes", lpRes }, { "filterHPSlope", hpSlope }, { "filterLPSlope", lpSlope } };
    };
    const Settings dark = filter (90, 2200, 0, 0, 1, 1), bright = filter (500, 18000, 10, 0, 0, 0);
    const Settings band = filter (500, 3000, 0, 0, 1, 1), telephone = filter (850, 2600, 10, 18, 1, 1);

    // The position in the array is the program's number. Program 0 has one empty group, so it must
    // leave every checked parameter at its default, apart from the derived ones skipped below.
    const std::vector<Settings> programs[] = {
        { {} },
        { { { "on0", 1 }, { "on2", 0 }, { "slap", 115 }, { "shortFeedback", 18 } } },
        { { { "on1", 1 }, { "amount1", 90 }, { "amount2", 55 }, { "longFeedback", 38 }, { "duck", 15 } } },
        { { { "on2", 0 }, { "on5", 1 }, { "doubleMode", 1 }, { "output", -3 } } },
        { hall },
        { hall, { { "on4", 1 }, { "driveMode", 2 }, { "drive", 85 }, { "patch", 6 }, { "input", 6 }, { "output", -6 } } },
        { { { "on2", 0 }, { "on3", 1 }, { "on5", 1 }, { "filterMode", 1 }, { "frequency", 1300 }, { "shape", -65 },
            { "doubleMode", 1 }, { "patch", 2 } },
          band },
        { hall,
          { { "on1", 1 }, { "on3", 1 }, { "longModifier", 1 }, { "longFeedback", 50 }, { "filterMode", 2 },
            { "frequency", 1100 }, { "shape", -80 }, { "patch", 3 } },
          telephone },
        { { { "on0", 1 }, { "on1", 1 }, { "on3", 1 }, { "on4", 1 }, { "amount4", 65 }, { "on5", 1 }, { "shortFeedback", 15 },
            { "longFeedback", 35 }, { "driveMode", 1 }, { "drive", 75 }, { "patch", 4 } } },
        { { { "on2", 0 }, { "on5", 1 }, { "doubleMode", 2 }, { "spread", 65 }, { "output", -3 } } },
        { room },
        { { { "on2", 0 }, { "on3", 1 }, { "filterMode", 2 }, { "frequency", 1200 }, { "shape", -100 }, { "mix", 100 } },
          filterOnly, telephone },
        { { { "on2", 0 }, { "on3", 1 }, { "frequency", 2000 }, { "shape", -100 }, { "mix", 100 } }, filterOnly, dark },
        { { { "on2", 0 }, { "on3", 1 }, { "frequency", 2000 }, { "shape", 100 }, { "mix", 100 } }, filterOnly, bright },
        { room, { { "on4", 1 }, { "driveMode", 1 }, { "drive", 100 }, { "patch", 1 }, { "input", 9 }, { "output", -9 } } },
        { hall, { { "on4", 1 }, { "driveMode", 2 }, { "drive", 100 }, { "patch", 6 }, { "input", 6 }, { "output", -6 } } },
        { tapeBase, { { "on0", 1 }, { "longFeedback", 39 }, { "shortTone", 1 }, { "longTone", 3 } } },
        { tapeBase, { { "on1", 1 }, { "longNote", 0 }, { "longTone", 2 }, { "delay2Tone", 85 } } },
        { tapeBase, { { "on1", 1 }, { "longFeedback", 39 }, { "longTone", 3 }, { "delay2Tone", 20 } } },
        { { { "on2", 0 }, { "on5", 1 }, { "output", -3 } } },
        { distortionOnly, { { "on2", 0 }, { "on4", 1 }, { "drive", 100 } } },
        { distortionOnly, { { "on2", 0 }, { "on4", 1 }, { "driveMode", 1 }, { "drive", 100 } } },
        { distortionOnly, { { "on2", 0 }, { "on4", 1 }, { "driveMode", 2 }, { "drive", 100 } } },
    };
    // Keeps the table as long as the loop below, which indexes it up to 22.
    static_assert (std::size (programs) == 23);

    // One processor for all programs, so a setting that a program fails to clear shows up as a
    // wrong default in a later one.
    VelmoraFXProcessor p;
    for (int program = 0; program < 23; ++program)
    {
        SCOPED_TRACE (p.getProgramName (program));
        std::map<int, float> expected;
        for (const auto& group : programs[program])
            for (const auto& [id, v] : group)
            {
                // A misspelled id has to stop the test: stored under a negative key it would never
                // be looked up, and its expectation would be lost without a word.
                ASSERT_GE (param::indexOf (id), 0) << id;
                expected[param::indexOf (id)] = v;
            }

        p.setCurrentProgram (program);
        for (int i = 0; i < param::count; ++i)
        {
            const auto index = (param::Index) i;
            // Relies on the enum keeping both delay families in one unbroken run. A parameter
            // added inside that run is skipped here, so it needs a value in baseDelays to be
            // checked at all.
            const bool derived = (index >= param::delay1Flavor && index <= param::delay2Legacy)
                                 || index == param::doubleLeftMs || index == param::doubleRightMs;
            if (derived)
                continue;
            auto* parameter = p.parameters().getParameter (param::id (index));
            const auto found = expected.find (i);
            // A parameter the program does not list must stand at its default, converted to a
            // plain value like the listed ones.
            const float v = found != expected.end() ? found->second : parameter->convertFrom0to1 (parameter->getDefaultValue());
            EXPECT_NEAR (p.value (index), v, 1e-4f) << param::id (index);
        }
    }
}

TEST (Programs, DelayFamiliesAndDoublerVoicesFollowTheOlderControls)
{
    // Only what differs from baseDelays, by program. Program 1 sets slap to 115 and shortFeedback
    // to 18, which gives delay1Ms 115 and delay1Feedback 18, and slap moves delay2Ms to 115 as
    // well. In 3, 6 and 9 a doubleMode of 1 or 2 moves both voices 7 ms later, from 16 and 21 to
    // 23 and 28; program 19 doubles without it and keeps the base times.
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
    VelmoraFXProcessor p;
    for (int program = 0; program < 23; ++program)
    {
        // A new copy for each program, so the changes for one do not reach the next. Programs
        // without an entry must match baseDelays as it stands.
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
    p.removeListener (&log);

    // Makes sure the log holds the whole reset and at least one write after it, before both are
    // indexed.
    ASSERT_GT (log.events.size(), (size_t) param::count);
    // The reset comes first: one bare change for each parameter in index order, with no begin or
    // end around it.
    for (int i = 0; i < param::count; ++i)
        EXPECT_EQ (log.events[(size_t) i], std::make_pair ('c', i)) << i;
    const auto gestures = log.events.size() - param::count;
    // The loop below reads three events at a time, so a remainder would take it past the end of
    // the log.
    ASSERT_EQ (gestures % 3, 0u);
    for (size_t k = param::count; k < log.events.size(); k += 3)
    {
        // Takes the parameter from the begin event and holds the other two to it. Which parameters
        // are written is left open, except for the first.
        const int index = log.events[k].second;
        EXPECT_EQ (log.events[k], std::make_pair ('b', index)) << k;
        EXPECT_EQ (log.events[k + 1], std::make_pair ('c', index)) << k;
        EXPECT_EQ (log.events[k + 2], std::make_pair ('e', index)) << k;
    }
    // The first gesture after the reset writes returnMode, the one value that survives a program
    // change. Its begin sits at param::count and its change one further.
    EXPECT_EQ (log.events[param::count + 1].second, (int) param::returnMode);
    // One display update for the whole change, however many values were written.
    EXPECT_EQ (log.displayUpdates, 1);
    EXPECT_TRUE (log.onlyProgramChanged);
}

// A host that changes the program from a thread of its own is not told back: the VST3 wrapper would
// answer with a restart request from a thread that is not the host's.
TEST (Programs, AChangeFromAnotherThreadAsksTheHostForNothing)
{
    VelmoraFXProcessor p;
    HostLog log;
    p.addListener (&log);
    std::thread host ([&p] { p.setCurrentProgram (7); });
    // Joined before the log is read or the listener removed, so the two threads never touch them
    // at the same time.
    host.join();
    p.removeListener (&log);
    // The program itself must still be applied; only the notification is left out.
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (log.displayUpdates, 0);
}

TEST (Programs, FilterPresetsOutsideTheTableChangeNothing)
{
    VelmoraFXProcessor p;
    // Lowered so that a preset call which raised the flag before looking at its index would be
    // caught.
    p.filterModern = false;
    const auto before = saved (p);
    for (int k : { 6, -1 })
    {
        p.setFilterPreset (k);
        EXPECT_EQ (saved (p), before) << k;
        EXPECT_FALSE (p.filterModern);
    }
    // The last valid preset, as the counterpart: it writes its values and raises the flag, so the
    // silence above was due to the index.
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
    // Apart from the processor under test, these atomics are all that the two threads share while
    // both run.
    std::atomic<bool> stop { false }, allFinite { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&] {
        const auto input = tone (blockSize, 0.5f);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            // processBlock works in place, so the input is copied in again for every block. The
            // second argument lets the copy reuse the memory the block already has.
            block.makeCopyOf (input, true);
            p.processBlock (block, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (block.getSample (c, i)))
                        allFinite = false;
            // Counted only after the block was processed and checked, so a new count tells the
            // other thread that a block has been finished.
            ++blocks;
        }
    });

    // Two rounds, so that the step from program 22 back to 0 is taken too.
    for (int round = 0; round < 2; ++round)
        for (int program = 0; program < 23; ++program)
        {
            p.setCurrentProgram (program);
            // Let at least one block run on each program.
            for (const int seen = blocks.load(); blocks.load() == seen;)
                std::this_thread::yield();
        }
    // The loop in the audio thread ends only on this flag, so it must be set before the join;
    // allFinite is final after that.
    stop = true;
    audio.join();

    EXPECT_TRUE (allFinite);
    // A processor that went straight to program 22 and never ran audio must save the same state,
    // so neither the 45 changes before nor the processing may leave a trace.
    VelmoraFXProcessor quiet;
    quiet.setCurrentProgram (22);
    EXPECT_EQ (saved (p), saved (quiet));
}
