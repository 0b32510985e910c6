#include "CliHarness.h"

namespace
{
using velmorafx::test::readAudio;
using velmorafx::test::runCli;
using Cli = velmorafx::test::CliFolder;

// A 16-bit stereo WAV of noise at 44.1 kHz.
juce::File writeInput (const juce::File& dir)
{
    return velmorafx::test::writeNoiseWav (dir.getChildFile ("in.wav"), 22050, 44100.0, 16, 7, 0.8f);
}

// A stereo WAV at 48 kHz of `length` samples: a click of 0.5 on the first, silence after it.
juce::File writeClick (const juce::File& dir, int length, int bits)
{
    juce::AudioBuffer<float> click (2, length);
    click.clear();
    click.setSample (0, 0, 0.5f);
    click.setSample (1, 0, 0.5f);
    return velmorafx::test::writeWav (dir.getChildFile ("click.wav"), click, 48000.0, bits);
}
} // namespace

TEST_F (Cli, MixZeroReturnsTheInputSampleForSample)
{
    const auto in = writeInput (dir);
    const auto out = dir.getChildFile ("out.wav");
    const auto run = runCli ({ "render", in.getFullPathName(), out.getFullPathName(), "--set", "mix=0", "--tail", "0" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    double inRate = 0, outRate = 0;
    const auto a = readAudio (in, &inRate), b = readAudio (out, &outRate);
    ASSERT_EQ (outRate, 44100.0);
    ASSERT_EQ (b.getNumChannels(), 2);
    ASSERT_EQ (b.getNumSamples(), a.getNumSamples());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << c << " " << i;
}

TEST_F (Cli, DemoRenderHasTheTailAppended)
{
    const auto out = dir.getChildFile ("demo.wav");
    const auto run = runCli ({ "render", out.getFullPathName(), "--rate", "44100", "--set", "on0=on" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    double rate = 0;
    const auto b = readAudio (out, &rate);
    EXPECT_EQ (rate, 44100.0);
    // Five seconds of demo and the reverb's tail, at most the 5.6 s it reports.
    EXPECT_GT (b.getNumSamples() / rate, 6.0);
    EXPECT_LE (b.getNumSamples() / rate, 10.6);
    EXPECT_GT (b.getMagnitude (0, b.getNumSamples()), 0.05f);
}

// The render loop runs no message loop: the delay lines grow on its own thread before the block that
// needs them, so a time far beyond the lines made at prepare (dotted 1/1 at 25 bpm, 14.4 s) plays
// its first echo of a click on its very sample.
TEST_F (Cli, ALongDelayAtASlowTempoEchoesOnItsSample)
{
    const auto in = writeClick (dir, 64, 32);
    const auto out = dir.getChildFile ("echo.wav");
    const auto run = runCli ({ "render", in.getFullPathName(), out.getFullPathName(), "--bpm", "25", "--tail", "15",
                               "--set", "on0=on", "--set", "on2=off", "--set", "mix=100", "--set", "delay1Division=6",
                               "--set", "delay1Feel=1", "--set", "delay1Feedback=0" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto b = readAudio (out);
    auto firstSound = [&b] (int channel) {
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (b.getSample (channel, i) != 0.0f)
                return i;
        return -1;
    };
    EXPECT_EQ (firstSound (0), 691200);
    EXPECT_EQ (firstSound (1), 691200 + 336) << "the stereo lag";
}

// Every option and every --set value refuses what it cannot represent, in one line naming it, and
// leaves no output (and no temporary) behind, whichever command it was given to.
TEST_F (Cli, BadInputFailsWithOneLineAndNoOutput)
{
    writeInput (dir); // a file the refusals leave alone
    const auto wav = path ("out.wav"), preset = path ("out.velmorafx"), png = path ("out.png");
    auto render = [&] (juce::StringArray options) {
        options.insert (0, "render");
        options.insert (1, wav);
        return options;
    };
    velmorafx::test::expectRefused ({
        { "missing input", { "render", dir.getChildFile ("nope.wav").getFullPathName(), wav }, "nope.wav" },
        { "not audio", { "render", dir.getFullPathName(), wav }, "not found" },
        { "unknown id", render ({ "--set", "wobble=3" }), "wobble" },
        { "empty id", render ({ "--set", "=3" }), "parameter id" },
        { "no value", render ({ "--set", "mix" }), "mix" },
        { "empty value", render ({ "--set", "mix=" }), "mix" },
        { "out of range", render ({ "--set", "mix=150" }), "mix" },
        { "below range", render ({ "--set", "decay=0.2" }), "decay" },
        { "not a number", render ({ "--set", "decay=long" }), "decay" },
        { "trailing garbage", render ({ "--set", "mix=50abc" }), "mix" },
        { "trailing garbage after an exponent", render ({ "--set", "decay=1e0x" }), "decay" },
        { "two points", render ({ "--set", "mix=5.0.1" }), "mix" },
        { "not a finite number", render ({ "--set", "mix=nan" }), "mix" },
        { "too large for a float", render ({ "--set", "predelay=1e999" }), "predelay" },
        { "unknown choice", render ({ "--set", "verbMode=Cathedral" }), "Cathedral" },
        { "choice index one past the last", render ({ "--set", "verbMode=3" }), "verbMode" },
        { "negative choice index", render ({ "--set", "delay1Division=-1" }), "delay1Division" },
        { "fractional choice index", render ({ "--set", "delay1Division=2.5" }), "delay1Division" },
        { "switch that is not 0/1 or on/off", render ({ "--set", "on0=2" }), "on0" },
        { "empty switch", render ({ "--set", "bypass=" }), "bypass" },
        { "bad option", render ({ "--wet", "1" }), "--wet" },
        { "option without its value", render ({ "--bpm" }), "--bpm" },
        { "zero block", render ({ "--block", "0" }), "--block" },
        { "fractional block", render ({ "--block", "1.5" }), "--block" },
        { "block with trailing garbage", render ({ "--block", "512k" }), "--block" },
        { "empty block", render ({ "--block", "" }), "--block" },
        { "block beyond 65536", render ({ "--block", "65537" }), "--block" },
        { "negative rate", render ({ "--rate", "-48000" }), "--rate" },
        { "rate below 8000", render ({ "--rate", "4000" }), "--rate" },
        { "rate with a unit", render ({ "--rate", "48k" }), "--rate" },
        { "tempo below 20", render ({ "--bpm", "19" }), "--bpm" },
        { "tempo with trailing garbage", render ({ "--bpm", "120x" }), "--bpm" },
        { "empty tempo", render ({ "--bpm", "" }), "--bpm" },
        { "negative tail", render ({ "--tail", "-1" }), "--tail" },
        { "tail with a unit", render ({ "--tail", "1s" }), "--tail" },
        { "empty tail", render ({ "--tail", "" }), "--tail" },
        { "program one past the last", render ({ "--program", "23" }), "23" },
        { "empty program", render ({ "--program", "" }), "program" },
        { "unknown program name", render ({ "--program", "Cathedral" }), "Cathedral" },
        { "missing preset", render ({ "--preset", "nowhere.velmorafx" }), "nowhere.velmorafx" },
        { "state save with a bad value", { "state", "save", preset, "--set", "mix=50abc" }, "mix" },
        { "state save with a choice one past the last", { "state", "save", preset, "--set", "verbMode=3" }, "verbMode" },
        { "state save with a render option", { "state", "save", preset, "--block", "64" }, "--block" },
        { "screenshot size without a height", { "screenshot", png, "--size", "1320x" }, "--size" },
        { "screenshot size of zero", { "screenshot", png, "--size", "0x0" }, "--size" },
        { "screenshot size with trailing garbage", { "screenshot", png, "--size", "1320x888x" }, "--size" },
        { "negative screenshot size", { "screenshot", png, "--size", "-5x10" }, "--size" },
        { "screenshot with a bad value", { "screenshot", png, "--set", "mix=" }, "mix" },
    }, dir);
}

TEST_F (Cli, SetAcceptsChoiceTextsAndSwitchWords)
{
    const auto out = dir.getChildFile ("out.wav");
    // decay=0.3 is the range's own end, written as the user would type it.
    const auto run = runCli ({ "render", out.getFullPathName(), "--tail", "0", "--set", "verbMode=Velmora Hall",
                               "--set", "on5=on", "--set", "driveMode=2", "--set", "delay1Ms=12.5", "--set", "decay=0.3" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (out.existsAsFile());
}

// The tempo given to the host reaches the delays: a synced 1/4 at 90 bpm echoes 32000 samples after the click.
TEST_F (Cli, BpmSetsTheTempoOfSyncedDelays)
{
    const auto in = writeClick (dir, 1000, 24);
    const auto out = dir.getChildFile ("echo.wav");
    const auto run = runCli ({ "render", in.getFullPathName(), out.getFullPathName(), "--bpm", "90", "--set", "on0=on",
                               "--set", "on2=off", "--set", "mix=100", "--set", "delay1Feedback=0", "--tail", "1" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // The delay time glides onto its target from the start of playback; by the echo only millionths of
    // a sample are left, which leave a trace of the click a sample early.
    const auto echo = readAudio (out);
    int first = 0;
    while (first < echo.getNumSamples() && std::abs (echo.getSample (0, first)) < 1.0e-3f)
        ++first;
    EXPECT_EQ (first, 32000);
    EXPECT_LT (std::abs (echo.getSample (0, first - 1)), 1.0e-4f);
}

// What `params` prints as each value is what `--set` takes back: setting all 87 to the printed
// defaults gives the default state again, byte for byte.
TEST_F (Cli, ParamsPrintsValuesThatSetTakesBack)
{
    const auto listing = runCli ({ "params" });
    ASSERT_EQ (listing.exitCode, 0) << listing.output;
    const auto lines = juce::StringArray::fromLines (listing.output.trimEnd());
    ASSERT_EQ (lines.size(), 87);

    juce::StringArray save { "state", "save", path ("set.velmorafx") };
    for (const auto& line : lines)
    {
        const auto columns = juce::StringArray::fromTokens (line, "\t", "");
        ASSERT_EQ (columns.size(), 7) << line;
        save.addArray ({ "--set", columns[1] + "=" + columns[5] });
        if (columns[1] == "decay")
        {
            EXPECT_EQ (columns.joinIntoString ("|", 3, 4), "0.3 .. 8 s|s|2.3|2300 ms");
        }
        if (columns[1] == "delay1Ms")
        {
            EXPECT_EQ (columns.joinIntoString ("|", 3, 3), "1 .. 4000 ms|ms|250");
        }
        if (columns[1] == "verbMode")
        {
            EXPECT_EQ (columns[4], "") << "a choice has no unit";
        }
    }
    const auto saving = runCli (save);
    ASSERT_EQ (saving.exitCode, 0) << saving.output;
    ASSERT_EQ (runCli ({ "state", "save", path ("plain.velmorafx") }).exitCode, 0);

    juce::MemoryBlock set, plain;
    dir.getChildFile ("set.velmorafx").loadFileAsData (set);
    dir.getChildFile ("plain.velmorafx").loadFileAsData (plain);
    EXPECT_EQ (set, plain);
}

// A render that cannot put its output where it was asked to fails, and says nothing of having written.
TEST_F (Cli, AnOutputThatCannotBeWrittenFailsWithoutAWroteLine)
{
    const auto in = writeInput (dir);
    const juce::String outputs[] = {
        path ("no-such-folder/out.wav"), // a folder that does not exist
        in.getFullPathName() + "/out.wav", // a "folder" that is a file
    };
    for (const auto& out : outputs)
    {
        SCOPED_TRACE (out);
        const auto run = runCli ({ "render", in.getFullPathName(), out, "--tail", "0" });
        EXPECT_NE (run.exitCode, 0) << run.output;
        EXPECT_FALSE (run.output.contains ("wrote")) << run.output;
    }
}

TEST_F (Cli, AnUnknownCommandFails)
{
    for (const auto* command : { "rendr", "paramz", "" })
    {
        SCOPED_TRACE (command);
        EXPECT_NE (runCli ({ command }).exitCode, 0);
    }
}

// `--tail auto` is what a render does when no tail is asked for: the same length, with a tail
// (Tape Delay's repeats) and without one (reverb off, no delay).
TEST_F (Cli, AnExplicitAutomaticTailIsTheDefault)
{
    const auto in = writeInput (dir);
    const juce::StringArray settings[] = { { "--program", "Tape Delay" }, { "--set", "on2=off" } };
    for (const auto& setting : settings)
    {
        SCOPED_TRACE (setting.joinIntoString (" "));
        const auto plainOut = dir.getNonexistentChildFile ("plain", ".wav"), autoOut = dir.getNonexistentChildFile ("auto", ".wav");
        juce::StringArray plain { "render", in.getFullPathName(), plainOut.getFullPathName() };
        plain.addArray (setting);
        auto automatic = plain;
        automatic.set (2, autoOut.getFullPathName());
        automatic.addArray ({ "--tail", "auto" });
        ASSERT_EQ (runCli (plain).exitCode, 0);
        ASSERT_EQ (runCli (automatic).exitCode, 0);
        const auto a = readAudio (plainOut), b = readAudio (autoOut);
        EXPECT_GT (a.getNumSamples(), 22050);
        EXPECT_EQ (a.getNumSamples(), b.getNumSamples());
    }
}
