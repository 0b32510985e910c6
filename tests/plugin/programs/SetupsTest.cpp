/*
 * Puts a processor through its setup, patching, doubler, filter and preset calls, then reads the
 * result back as plain parameter values, a Patch or the preset name. Each test builds its own
 * processor, so the tests do not depend on one another. Inside a test the order matters, because
 * later checks start from the state the earlier calls left. The last test passes one processor's
 * settings to a second, first through a preset file and then through a state block.
 */
#include "ProcessorHarness.h"

#include "PresetFiles.h"

using namespace velmorafx;
using namespace velmorafx::test;

// The product's rules as the processor keeps them for the editor and the command-line host: the
// setups, the routing of the patch parameters, the doubler's voice times, the filter pair, the
// hand-over to the current controls and the preset's name.

TEST (Setups, InitIsEveryDefaultWithAllModulesOnAndTheBuiltInParallelRouting)
{
    VelmoraFXProcessor p;
    // These three start away from the values expected after initialise() (1, 50 and 0), so a call
    // that left them alone would fail.
    setPlain (p, "on3", 0);
    setPlain (p, "mix", 10);
    setPlain (p, "patch", 4);
    p.initialise();
    for (const char* on : { "on0", "on1", "on2", "on3", "on4", "on5" })
        EXPECT_EQ (plainOf (p, on), 1.0f) << on;
    EXPECT_EQ (plainOf (p, "mix"), 50.0f);
    EXPECT_EQ (plainOf (p, "patch"), 0.0f); // the Parallel routing itself, as the patch bay's label says
    EXPECT_EQ (p.currentPatch(), Patch::fromWord (parallelPatchWord));
    EXPECT_EQ (p.presetName(), "INIT");

    // Runs on top of the initialised state: on4 was just seen at 1 and mix at 50, so the setup has
    // to write 0 and 100 itself.
    p.seriesSetup();
    EXPECT_EQ (p.currentPatch(), VelmoraFXProcessor::serialPatch());
    for (const char* id : { "insert0", "insert1", "insert2", "insert5" })
        EXPECT_EQ (plainOf (p, id), 1.0f) << id;
    EXPECT_EQ (plainOf (p, "on4"), 0.0f);
    EXPECT_EQ (plainOf (p, "amount5"), 35.0f);
    EXPECT_EQ (plainOf (p, "delay2Division"), 4.0f);
    EXPECT_EQ (plainOf (p, "mix"), 100.0f);
    EXPECT_EQ (p.presetName(), "Series / Insert");
}

TEST (Setups, TheRoutingReadsTheCablesOnlyForCustomCablesAndACableEditWritesThem)
{
    VelmoraFXProcessor p;
    // Cables are stored here while patch selects a built-in routing, so currentPatch() must follow
    // the selector and ignore them.
    setPlain (p, "edge0", 0x82);
    setPlain (p, "patch", 2);
    EXPECT_EQ (p.currentPatch(), VelmoraFXProcessor::patchFor (2));

    auto patch = Patch::fromWord (parallelPatchWord);
    patch.connect (0, 1);
    p.commitPatch (patch);
    // Choice 5 is the one under which currentPatch() returns the committed cables; committing has
    // to move the selector there from 2.
    EXPECT_EQ (plainOf (p, "patch"), 5.0f);
    EXPECT_EQ (plainOf (p, "edge0"), 130.0f);
    EXPECT_EQ (p.currentPatch(), patch);
    EXPECT_EQ (p.presetName(), "Custom Patch");

    p.clearPatching();
    EXPECT_EQ (p.currentPatch(), Patch {});
    EXPECT_EQ (p.presetName(), "Empty Patch");
}

TEST (Setups, EachDoublerCharacterBringsItsVoiceTimesInProgramsSelectionAndOlderStates)
{
    VelmoraFXProcessor p;
    p.selectDoublerCharacter (2);
    EXPECT_EQ (plainOf (p, "doubleMode"), 2.0f);
    EXPECT_EQ (plainOf (p, "doubleLeftMs"), 23.0f);
    EXPECT_EQ (plainOf (p, "doubleRightMs"), 28.0f);
    // Going back to 0 shows that the times are rewritten on each selection. It also leaves 16 and
    // 21 behind, so the program below must bring 23 and 28 itself.
    p.selectDoublerCharacter (0);
    EXPECT_EQ (plainOf (p, "doubleLeftMs"), 16.0f);
    EXPECT_EQ (plainOf (p, "doubleRightMs"), 21.0f);

    p.setCurrentProgram (3); // "Wide Support"
    EXPECT_EQ (plainOf (p, "doubleLeftMs"), 23.0f);
    EXPECT_EQ (plainOf (p, "doubleRightMs"), 28.0f);
}

TEST (Setups, FilterEdgesKeepTheirRatioInWholeHertz)
{
    VelmoraFXProcessor p;
    setPlain (p, "filterHP", 500);
    setPlain (p, "filterLP", 1000);
    EXPECT_EQ (p.filterEdgeInPair (param::filterHP, 950), 892.0f); // at most 1000 / 1.12 = 892.86
    // The low edge is still the stored 500 here. Had the call above stored its 892, the limit
    // would be about 999, so filterEdgeInPair() only returns a value.
    EXPECT_EQ (p.filterEdgeInPair (param::filterLP, 300), 560.0f); // at least 500 × 1.12
    EXPECT_EQ (p.filterEdgeInPair (param::filterHP, 300), 300.0f);
    // Decay is not a filter edge, so it comes back unchanged and is not rounded to a whole number.
    EXPECT_EQ (p.filterEdgeInPair (param::decay, 0.5f), 0.5f);
}

TEST (Setups, TakingHoldOfACurrentControlHandsItsDelayOrTheFilterOver)
{
    struct Row
    {
        param::Index index;
        bool delay1, delay2, filter;
    };
    const Row rows[] = {
        { param::delay1Tone, true, false, false }, { param::delay2Ms, false, true, false },
        { param::filterLPSlope, false, false, true }, { param::frequency, false, false, false },
        { param::shortTone, false, false, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (param::id (row.index));
        VelmoraFXProcessor p;
        // A hand-over only shows on a flag that starts off. The processor is new for each row, so
        // no flag carries over from the row before.
        p.delay1Modern = p.delay2Modern = p.filterModern = false;
        p.markCurrentGeneration (row.index);
        EXPECT_EQ (p.delay1Modern.load(), row.delay1);
        EXPECT_EQ (p.delay2Modern.load(), row.delay2);
        EXPECT_EQ (p.filterModern.load(), row.filter);
    }
}

TEST (Setups, ThePresetNameFollowsProgramsStatesAndPresetFiles)
{
    VelmoraFXProcessor p;
    EXPECT_EQ (p.presetName(), p.getProgramName (0));
    const int before = p.presetNameChanges();
    p.setCurrentProgram (5);
    EXPECT_EQ (p.presetName(), p.getProgramName (5));
    EXPECT_GT (p.presetNameChanges(), before);

    struct Folder
    {
        // Only a free name is picked here; the directory is made below. The destructor removes it
        // even when an assertion leaves the test early.
        juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("presets", "");
        ~Folder() { file.deleteRecursively(); }
        juce::File getFile() const { return file; }
    } folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    // An empty string means success. The extension given is replaced: Take.txt is saved as
    // Take.velmorafx, which the load below opens.
    EXPECT_EQ (p.savePreset (folder.getFile().getChildFile ("Take.txt")), "");
    EXPECT_EQ (p.presetName(), "Take");

    VelmoraFXProcessor other;
    EXPECT_EQ (other.loadPreset (folder.getFile().getChildFile ("Take.velmorafx")), "");
    EXPECT_EQ (other.presetName(), "Take");
    EXPECT_EQ (plainOf (other, "on4"), 1.0f); // Distorted Reverb's distortion

    // A state a host restores shows its program; a preset that cannot be read changes nothing.
    juce::MemoryBlock state;
    p.getStateInformation (state);
    // Moves the name off "Take" first. The state comes from p, whose name is "Take" by now, yet
    // the restored name is the program's.
    other.initialise();
    other.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (other.presetName(), p.getProgramName (5));
    EXPECT_TRUE (other.loadPreset (folder.getFile().getChildFile ("Gone.velmorafx")).contains ("not found"));
    EXPECT_EQ (other.presetName(), p.getProgramName (5));
}
