// The host explains itself the usual way, and says so when a setting it was given cannot be heard.

#include "CliHarness.h"

namespace velmorafx::test
{
namespace
{
using CliHelp = CliFolder;

// The options of a command's help: the words that begin its option lines.
juce::StringArray optionsIn (const juce::String& help)
{
    juce::StringArray options;
    for (const auto& line : juce::StringArray::fromLines (help))
        for (const auto& word : juce::StringArray::fromTokens (line.trim(), " ,", ""))
            if (line.startsWith ("  ") && word.startsWith ("--"))
                options.add (word);
    return options;
}
} // namespace

// Every way of asking prints the help on stdout, exits 0 and leaves no file behind.
TEST_F (CliHelp, HelpIsPrintedOnStdoutWhicheverWayItIsAsked)
{
    struct Case
    {
        juce::StringArray args;
        const char* begins;
    };
    const Case cases[] = {
        { { "--help" }, "usage: velmorafx COMMAND" },
        { { "-h" }, "usage: velmorafx COMMAND" },
        { { "help" }, "usage: velmorafx COMMAND" },
        { { "help", "render" }, "usage: velmorafx render [INPUT] OUTPUT" },
        { { "render", "--help" }, "usage: velmorafx render [INPUT] OUTPUT" },
        { { "render", "-h" }, "usage: velmorafx render [INPUT] OUTPUT" },
        { { "render", path ("out.wav"), "--set", "mix=20", "-h" }, "usage: velmorafx render [INPUT] OUTPUT" },
        { { "help", "state", "save" }, "usage: velmorafx state save OUTPUT" },
        { { "help", "state" }, "usage: velmorafx state save OUTPUT" },
        { { "state", "show", "--help" }, "usage: velmorafx state show FILE|NAME" },
        { { "screenshot", "-h" }, "usage: velmorafx screenshot OUTPUT.png" },
        { { "params", "--help" }, "usage: velmorafx params" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto run = runCliApart (c.args);
        EXPECT_EQ (run.exitCode, 0);
        EXPECT_TRUE (run.out.startsWith (c.begins)) << run.out;
        EXPECT_TRUE (run.out.contains ("exit status: 0 success, 1 processing or file failure, 2 usage error")) << run.out;
        EXPECT_EQ (run.err, "");
    }
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// Each option of a command has its line, saying what it does and, for those with a value, its default.
TEST_F (CliHelp, EveryOptionIsExplainedWithItsDefault)
{
    const auto render = runCliApart ({ "render", "--help" }).out;
    const auto options = optionsIn (render);
    for (const auto* option : { "--program", "--preset", "--set", "--bpm", "--block", "--rate", "--tail", "--tail-threshold",
                                "--bits", "--force", "--quiet", "--help" })
        EXPECT_TRUE (options.contains (option)) << option << "\n" << render;
    for (const auto& line : juce::StringArray::fromLines (render))
        for (const auto* option : { "--bpm BPM", "--block N", "--rate HZ", "--tail auto|SECONDS", "--tail-threshold DB", "--bits" })
        {
            if (line.trim().startsWith (option))
            {
                EXPECT_TRUE (line.contains ("(default")) << line;
            }
        }
    EXPECT_TRUE (render.contains ("-y, --force")) << render;

    const auto overall = runCliApart ({ "--help" }).out;
    for (const auto* command : { "render", "params", "programs", "presets", "state save", "state show", "screenshot" })
        EXPECT_TRUE (overall.contains ("\n  " + juce::String (command) + " ")) << command;
}

// The version the project's build declares, as its top CMakeLists.txt says it.
TEST_F (CliHelp, VersionIsTheProjectsOwn)
{
    const auto project = juce::File (VELMORAFX_TEST_DATA).getParentDirectory().getParentDirectory().getChildFile ("CMakeLists.txt");
    const auto declared = project.loadFileAsString().fromFirstOccurrenceOf ("project(", false, false).upToFirstOccurrenceOf (")", false, false);
    const auto version = declared.fromFirstOccurrenceOf ("VERSION ", false, false).upToFirstOccurrenceOf (" ", false, false);
    ASSERT_TRUE (version.containsOnly ("0123456789.") && version.isNotEmpty()) << declared;
    for (const auto* option : { "--version", "-V" })
    {
        const auto run = runCliApart ({ option });
        EXPECT_EQ (run.exitCode, 0);
        EXPECT_EQ (run.out, "velmorafx " + version + "\n");
        EXPECT_EQ (run.err, "");
    }
}

// A setting that the others make inaudible renders as asked, with one warning line saying why; one
// that is heard says nothing. --quiet silences the warnings and the result line, never an error.
TEST_F (CliHelp, ASettingThatCannotBeHeardIsNamedWithTheReason)
{
    struct Case
    {
        juce::StringArray settings;
        const char* warning; // nullptr: none
    };
    const Case cases[] = {
        { { "--set", "on0=on", "--set", "delay1Ms=77" }, "delay1Ms has no effect: Delay 1 is in Sync mode (delay1Mode=Time uses it)" },
        { { "--set", "on0=on", "--set", "delay1Mode=Time", "--set", "delay1Ms=77" }, nullptr },
        { { "--set", "on1=on", "--set", "delay2Mode=Time", "--set", "delay2Division=1/8" }, "delay2Division has no effect: Delay 2 is in Time mode" },
        { { "--set", "drive=80" }, "drive has no effect: Distortion is off (on4=off)" },
        { { "--set", "on4=on", "--set", "drive=80" }, nullptr },
        { { "--set", "on2=off", "--set", "decay=4" }, "decay has no effect: Reverb is off (on2=off)" },
        { { "--set", "level5=150" }, "level5 has no effect: Doubling is off" },
        { { "--set", "on0=on", "--set", "shortFeedback=30" }, "shortFeedback has no effect: it is an older delay control" },
        { { "--set", "on3=on", "--set", "frequency=500" }, "frequency has no effect: it is an older filter control" },
        { { "--set", "on3=on", "--set", "filterLP=500" }, nullptr },
        { { "--set", "edge3=5" }, "edge3 has no effect: the cables are used only with patch=\"Custom cables\"" },
        { { "--set", "mix=30" }, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.settings.joinIntoString (" "));
        const auto out = dir.getNonexistentChildFile ("out", ".wav");
        juce::StringArray args { "render", out.getFullPathName(), "--tail", "0" };
        args.addArray (c.settings);
        const auto run = runCliApart (args);
        EXPECT_EQ (run.exitCode, 0) << run.err;
        EXPECT_TRUE (out.existsAsFile());
        if (c.warning == nullptr)
        {
            EXPECT_EQ (run.err, "");
        }
        else
        {
            EXPECT_TRUE (run.err.startsWith (juce::String ("velmorafx: warning: ") + c.warning)) << run.err;
            EXPECT_EQ (run.err.trimEnd().indexOfChar ('\n'), -1) << run.err;
        }

        args.set (1, out.getFullPathName() + ".quiet.wav");
        args.add ("--quiet");
        const auto quiet = runCliApart (args);
        EXPECT_EQ (quiet.exitCode, 0);
        EXPECT_EQ (quiet.out + quiet.err, "");
    }
    const auto error = runCliApart ({ "render", path ("x.wav"), "--quiet", "--set", "mix=300" });
    EXPECT_EQ (error.exitCode, 2);
    EXPECT_TRUE (error.err.contains ("mix")) << error.err;
}

// `params` names the unit of every number, and the refusal of a number outside its range names it too.
TEST_F (CliHelp, UnitsAreNamedWhereverAValueIsShownOrRefused)
{
    const auto listing = runCli ({ "params" }).output;
    juce::StringArray units;
    for (const auto& line : juce::StringArray::fromLines (listing.trimEnd()))
        units.add (juce::StringArray::fromTokens (line, "\t", "")[1] + "=" + juce::StringArray::fromTokens (line, "\t", "")[4]);
    for (const auto* expected : { "decay=s", "predelay=ms", "delay1Ms=ms", "slap=ms", "recovery=ms", "hpf=Hz", "filterLP=Hz",
                                  "frequency=Hz", "input=dB", "output=dB", "mix=%", "level3=%", "feed=%", "doubleLeftMs=ms",
                                  "shape=", "verbMode=", "on0=", "edge2=" })
        EXPECT_TRUE (units.contains (expected)) << expected;

    const auto refused = runCliApart ({ "render", path ("out.wav"), "--set", "predelay=200" });
    EXPECT_EQ (refused.err.trimEnd(), "velmorafx: predelay = 200 ms is outside its range 0 .. 150 ms");
    // The unit may be written after the number.
    const auto withUnit = runCliApart ({ "state", "save", path ("unit.velmorafx"), "--set", "decay=2.5 s", "--set", "hpf=100Hz" });
    EXPECT_EQ (withUnit.exitCode, 0) << withUnit.err;
}
} // namespace velmorafx::test
