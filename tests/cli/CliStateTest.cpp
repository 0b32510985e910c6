/*
 * Drives the command line tool through runCli and checks what it prints, what it renders and which
 * preset files it writes or accepts. Audio is judged by reading the rendered WAV back, state files
 * by comparing their bytes with what a processor in the same process saves. Inputs and outputs
 * live in the fixture's folder, except for one stored schema 1 preset among the test data. Exit
 * codes are mostly checked with the tool's output attached, so a failure shows the tool's own
 * message.
 */
#include "CliHarness.h"
#include "StateHarness.h"

using namespace velmorafx;
using namespace velmorafx::test;

namespace
{
// Half a second of noise, so renders stay quick.
juce::File writeNoise (const juce::File& file) { return writeNoiseWav (file, 24000, 48000.0, 32, 11, 0.5f); }

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // The shapes must agree first: memcmp reads a's length from both buffers and would run past
    // the end of a shorter b.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

using CliState = CliFolder;
} // namespace

TEST_F (CliState, ProgramsListsEveryNameWithItsIndex)
{
    const auto run = runCli ({ "programs" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // Without trimEnd the final line break would yield an extra empty line and spoil the count.
    const auto lines = juce::StringArray::fromLines (run.output.trimEnd());
    // Indices run from 0 to 22, so 23 is the first number that is no program; the refusals below
    // rely on that.
    ASSERT_EQ (lines.size(), 23);
    EXPECT_EQ (lines[0], "0\tVelmora Plate");
    EXPECT_EQ (lines[16], "16\tTape Delay");
    EXPECT_EQ (lines[22], "22\tFuzz Drive");
}

TEST_F (CliState, EveryProgramRendersFiniteSound)
{
    const auto in = writeNoise (dir.getChildFile ("in.wav"));
    for (int program = 0; program < 23; ++program)
    {
        // Adds the program's index to any failure below, which would otherwise not say which of
        // the 23 renders went wrong.
        SCOPED_TRACE (program);
        const auto out = dir.getChildFile ("p" + juce::String (program) + ".wav");
        const auto run = runCli ({ "render", in.getFullPathName(), out.getFullPathName(), "--program", juce::String (program),
                                   "--tail", "0.5" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        const auto b = readAudio (out);
        // 24000 samples of input plus 0.5 s of tail at 48 kHz, another 24000. An ASSERT, since the
        // checks after it are pointless on a wrong length.
        ASSERT_EQ (b.getNumSamples(), 48000);
        bool finite = true;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
                finite = finite && std::isfinite (b.getSample (c, i));
        EXPECT_TRUE (finite);
        // Finite samples could still be all zeros, so some level is required too. The channels are
        // summed: sound on one side alone is enough to pass.
        EXPECT_GT (b.getRMSLevel (0, 0, b.getNumSamples()) + b.getRMSLevel (1, 0, b.getNumSamples()), 0.01f);
    }
}

TEST_F (CliState, APresetRendersLikeTheSettingsItWasSavedFrom)
{
    const auto in = writeNoise (dir.getChildFile ("in.wav"));
    // One list feeds both the save and the direct render, so the two cannot drift apart. The
    // processor set up by hand at the end has to repeat it: "Tape Delay" there is index 16.
    const juce::StringArray settings { "--program", "Tape Delay", "--set", "mix=70", "--set", "delay2Feedback=61" };

    auto save = juce::StringArray { "state", "save", path ("tape.velmorafx") };
    save.addArray (settings);
    const auto saving = runCli (save);
    ASSERT_EQ (saving.exitCode, 0) << saving.output;

    // Both renders ask for the same fixed tail of 1 s, so their lengths do not depend on when
    // either sound is judged to have ended.
    auto direct = juce::StringArray { "render", in.getFullPathName(), path ("direct.wav"), "--tail", "1" };
    direct.addArray (settings);
    const auto fromPreset = runCli ({ "render", in.getFullPathName(), path ("preset.wav"), "--preset", path ("tape.velmorafx"), "--tail", "1" });
    const auto fromSettings = runCli (direct);
    ASSERT_EQ (fromPreset.exitCode, 0) << fromPreset.output;
    ASSERT_EQ (fromSettings.exitCode, 0) << fromSettings.output;
    EXPECT_TRUE (sameSamples (readAudio (dir.getChildFile ("preset.wav")), readAudio (dir.getChildFile ("direct.wav"))));

    // The file holds exactly the processor's saved state, nothing around it.
    VelmoraFXProcessor p;
    p.setCurrentProgram (16);
    setPlain (p, "mix", 70);
    setPlain (p, "delay2Feedback", 61);
    juce::MemoryBlock file;
    ASSERT_TRUE (dir.getChildFile ("tape.velmorafx").loadFileAsData (file));
    // MemoryBlock equality covers size and content, so a single extra byte before or after the
    // state fails.
    EXPECT_EQ (file, saved (p));
}

TEST_F (CliState, ShowPrintsTheStoredDocumentWithWhatItLoadsAs)
{
    const auto run = runCli ({ "state", "show", juce::String (VELMORAFX_TEST_DATA) + "/schema1-short-dark.velmorafx" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("schema: 1")) << run.output;
    EXPECT_TRUE (run.output.contains ("program: 5 \"Distorted Reverb\"")) << run.output;
    EXPECT_TRUE (run.output.contains ("delay1Modern: 0")) << run.output;
    EXPECT_TRUE (run.output.contains ("filterModern: 0")) << run.output;
    // The line breaks on both sides and the two spaces require the element to stand on a line of
    // its own, indented, with its value spelled "3.0".
    EXPECT_TRUE (run.output.contains ("\n  <PARAM id=\"shortTone\" value=\"3.0\"/>\n")) << run.output;
}

TEST_F (CliState, AFileThatIsNotAStateIsRefusedInOneLine)
{
    const auto in = writeNoise (dir.getChildFile ("in.wav"));
    const auto bad = dir.getChildFile ("bad.velmorafx");
    // Opens with the four characters JUCE puts before XML stored as binary, so the start of the
    // file alone does not give it away.
    bad.replaceWithText ("VC2!....<not a state/>");
    const auto outOfRange = dir.getChildFile ("range.velmorafx");
    // A well-formed document in which only one value is wrong: mix=20 is acceptable and drive=150
    // is not, so the refusal has to name drive.
    const auto xml = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <VELMORAFX_STATE schema=\"2\">"
                                   "<PARAM id=\"mix\" value=\"20\"/><PARAM id=\"drive\" value=\"150\"/></VELMORAFX_STATE>");
    outOfRange.replaceWithData (wrap (xml).getData(), wrap (xml).getSize());
    const auto out = dir.getChildFile ("out.wav");

    // Each row holds a label, the arguments and a text the refusal must contain: the file name for
    // an unreadable or absent preset, the parameter id for a bad value inside one, or the
    // offending argument itself. The same bad files go through render, show and save, because each
    // command loads presets.
    expectRefused ({
        { "render, not a state", { "render", in.getFullPathName(), out.getFullPathName(), "--preset", bad.getFullPathName() }, "bad.velmorafx" },
        { "render, out of range", { "render", in.getFullPathName(), out.getFullPathName(), "--preset", outOfRange.getFullPathName() }, "drive" },
        { "render, missing preset", { "render", in.getFullPathName(), out.getFullPathName(), "--preset", path ("none.velmorafx") }, "none.velmorafx" },
        { "render, unknown program", { "render", in.getFullPathName(), out.getFullPathName(), "--program", "Cathedral" }, "Cathedral" },
        { "render, program 23", { "render", in.getFullPathName(), out.getFullPathName(), "--program", "23" }, "23" },
        { "show, not a state", { "state", "show", bad.getFullPathName() }, "bad.velmorafx" },
        { "save from a bad preset", { "state", "save", out.getFullPathName(), "--preset", outOfRange.getFullPathName() }, "drive" },
        { "save, bad option", { "state", "save", out.getFullPathName(), "--tail", "1" }, "--tail" },
    }, dir);
}

// The user's preset folder, the one the editor saves into, under a home folder of the test's.
TEST_F (CliState, UserPresetsAreListedAndTakenByName)
{
    // The host child processes, and JUCE, find the folder through HOME.
    struct ScopedHome
    {
        // Member initialisers run before the constructor body, so this captures the value from
        // before the override. The String keeps its own copy, as setenv may invalidate the pointer
        // getenv returned.
        juce::String before = std::getenv ("HOME");
        explicit ScopedHome (const juce::File& home) { setenv ("HOME", home.getFullPathName().toRawUTF8(), 1); }
        // Runs on an early return from a failed ASSERT as well, so later tests in this process do
        // not inherit the test's folder as their home.
        ~ScopedHome() { setenv ("HOME", before.toRawUTF8(), 1); }
    } scopedHome (dir);
    // Created only after the first listing, which therefore meets a missing folder and not merely
    // an empty one.
    const auto folder = dir.getChildFile (".config/Marrowick/VelmoraFX/Presets");
    // With none yet, the listing says so, and where they go.
    const auto none = runCli ({ "presets" });
    // Having no presets is an answer, not an error.
    EXPECT_EQ (none.exitCode, 0);
    EXPECT_TRUE (none.output.startsWith ("no presets in " + folder.getFullPathName())) << none.output;
    ASSERT_TRUE (folder.createDirectory());
    // The file is called "Slap Back" but holds the program "Tape Slap". Finding the program's name
    // in the later `state show` thus proves that the file was opened, not just its name echoed.
    ASSERT_EQ (runCli ({ "state", "save", folder.getChildFile ("Slap Back.velmorafx").getFullPathName(), "--program", "Tape Slap" }).exitCode, 0);
    // A file without the preset extension, which the listing must pass over.
    folder.getChildFile ("notes.txt").create();

    const auto listing = runCli ({ "presets" });
    EXPECT_EQ (listing.exitCode, 0);
    EXPECT_TRUE (listing.output.contains ("Slap Back\t" + folder.getChildFile ("Slap Back.velmorafx").getFullPathName())) << listing.output;
    EXPECT_FALSE (listing.output.contains ("notes"));

    // By name, ignoring case, as the editor's browser shows it; a name that is no preset is refused.
    const auto shown = runCli ({ "state", "show", "slap back" });
    EXPECT_EQ (shown.exitCode, 0) << shown.output;
    EXPECT_TRUE (shown.output.contains ("Tape Slap")) << shown.output;
    // With a single path, render takes it as the output and plays the demo, so no input file is
    // needed here.
    const auto rendered = runCli ({ "render", path ("out.wav"), "--preset", "Slap Back", "--tail", "0" });
    EXPECT_EQ (rendered.exitCode, 0) << rendered.output;
    const auto missing = runCli ({ "render", path ("none.wav"), "--preset", "Nothing Here" });
    EXPECT_NE (missing.exitCode, 0);
    EXPECT_TRUE (missing.output.contains ("not found")) << missing.output;
}
