#include "CliHarness.h"

namespace
{
using velmorafx::test::readWav;
using velmorafx::test::runCli;
using Cli = velmorafx::test::CliFolder;

// A 16-bit stereo WAV of noise at 44.1 kHz.
juce::File writeInput (const juce::File& dir)
{
    // 22050 frames are half a second, with peaks up to 0.4. The fixed seed gives the same noise on
    // every run.
    return velmorafx::test::writeNoiseWav (dir.getChildFile ("in.wav"), 22050, 44100.0, 16, 7, 0.8f);
}
} // namespace

// With mix=0 only the dry signal is left. Equal samples at equal indices also mean that the file
// isn't shifted by the latency the processor reports to its host.
TEST_F (Cli, MixZeroReturnsTheInputSampleForSample)
{
    const auto in = writeInput (dir);
    const auto out = dir.getChildFile ("out.wav");
    const auto run = runCli ({ "render", in.getFullPathName(), out.getFullPathName(), "--set", "mix=0", "--tail", "0" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    double inRate = 0, outRate = 0;
    const auto a = readWav (in, &inRate), b = readWav (out, &outRate);
    ASSERT_EQ (outRate, 44100.0);
    ASSERT_EQ (b.getNumChannels(), 2);
    // Holds because --tail 0 appends nothing; the default tail would make the output longer.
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
    const auto b = readWav (out, &rate);
    // At 44.1 kHz, 10.6 s are 467460 frames, and the tolerance of 0.02 s allows 882 either way.
    // The 5.6 s follow from the default decay of 2.3 s: 2 × 2.3 + 1.
    EXPECT_EQ (rate, 44100.0);
    // Five seconds of demo plus the default reverb tail of 5.6 s.
    EXPECT_NEAR (b.getNumSamples() / rate, 10.6, 0.02);
    // Guards against a file of the right length that holds only silence.
    EXPECT_GT (b.getMagnitude (0, b.getNumSamples()), 0.05f);
}

TEST_F (Cli, BadInputFailsWithOneLineAndNoOutput)
{
    const auto in = writeInput (dir);
    const auto out = dir.getChildFile ("out.wav");
    velmorafx::test::expectRefused ({
        { "missing input", { "render", dir.getChildFile ("nope.wav").getFullPathName(), out.getFullPathName() }, "nope.wav" },
        { "not audio", { "render", dir.getFullPathName(), out.getFullPathName() }, "not found" },
        { "unknown id", { "render", out.getFullPathName(), "--set", "wobble=3" }, "wobble" },
        { "out of range", { "render", out.getFullPathName(), "--set", "mix=150" }, "mix" },
        { "not a number", { "render", out.getFullPathName(), "--set", "decay=long" }, "decay" },
        { "unknown choice", { "render", out.getFullPathName(), "--set", "verbMode=Cathedral" }, "Cathedral" },
        { "bad option", { "render", out.getFullPathName(), "--wet", "1" }, "--wet" },
        { "bad block", { "render", out.getFullPathName(), "--block", "0" }, "--block" },
        { "bad tail", { "render", out.getFullPathName(), "--tail", "-1" }, "--tail" },
    }, out);
    EXPECT_EQ (dir.findChildFiles (juce::File::findFiles, false).size(), 1); // only the input: no temporary left
}

// The accepting side of the table above: a choice by its text or its index, a switch by its word,
// and plain decimals. "Velmora Hall" needs no quotes, because each array element reaches the host
// as one argument.
TEST_F (Cli, SetAcceptsChoiceTextsAndSwitchWords)
{
    const auto out = dir.getChildFile ("out.wav");
    // decay=0.3 is the range's own end, written as the user would type it.
    const auto run = runCli ({ "render", out.getFullPathName(), "--tail", "0", "--set", "verbMode=Velmora Hall",
                               "--set", "on5=on", "--set", "driveMode=2", "--set", "delay1Ms=12.5", "--set", "decay=0.3" });
    // As a double, 0.3 lies just below the float 0.3f, which is about 0.30000001. A range check
    // that compared the two directly would refuse the end of the range.
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (out.existsAsFile());
}

// The tempo given to the host reaches the delays: a synced 1/4 at 90 bpm echoes 32000 samples after the click.
TEST_F (Cli, BpmSetsTheTempoOfSyncedDelays)
{
    // At 90 bpm a quarter lasts 60 / 90 s, which is 32000 samples at 48 kHz. The click file's 1000
    // frames plus 1 s of tail make 49000, so the echo fits into the render.
    juce::AudioBuffer<float> click (2, 1000);
    click.clear();
    click.setSample (0, 0, 0.5f);
    click.setSample (1, 0, 0.5f);
    const auto in = velmorafx::test::writeWav (dir.getChildFile ("click.wav"), click, 48000.0, 24);
    const auto out = dir.getChildFile ("echo.wav");
    // The options leave one echo and nothing else: mix=100 removes the dry click, which would
    // otherwise end the search at sample 0, on2=off removes the reverb, and zero feedback prevents
    // further repeats.
    const auto run = runCli ({ "render", in.getFullPathName(), out.getFullPathName(), "--bpm", "90", "--set", "on0=on",
                               "--set", "on2=off", "--set", "mix=100", "--set", "delay1Feedback=0", "--tail", "1" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // The delay time glides onto its target from the start of playback; by the echo only millionths of
    // a sample are left, which leave a trace of the click a sample early.
    const auto echo = readWav (out);
    // If there is no echo, the search stops at the length of the buffer and the comparison below
    // fails with that number.
    int first = 0;
    while (first < echo.getNumSamples() && std::abs (echo.getSample (0, first)) < 1.0e-3f)
        ++first;
    EXPECT_EQ (first, 32000);
    // A hundredth of a millivolt-like trace is no concern here; the limit is a tenth of the search
    // threshold, so an echo smeared over two samples fails.
    EXPECT_LT (std::abs (echo.getSample (0, first - 1)), 1.0e-4f);
}

// What `params` prints as each value is what `--set` takes back: setting all 87 to the printed
// defaults gives the default state again, byte for byte.
TEST_F (Cli, ParamsPrintsValuesThatSetTakesBack)
{
    const auto listing = runCli ({ "params" });
    ASSERT_EQ (listing.exitCode, 0) << listing.output;
    const auto lines = juce::StringArray::fromLines (listing.output.trimEnd());
    // One line per parameter. A new parameter changes this count.
    ASSERT_EQ (lines.size(), 87);

    juce::StringArray save { "state", "save", path ("set.velmorafx") };
    for (const auto& line : lines)
    {
        // Column 1 is the id and column 4 the value that --set reads; columns 3 to 5 are checked
        // for decay below.
        const auto columns = juce::StringArray::fromTokens (line, "\t", "");
        ASSERT_EQ (columns.size(), 6) << line;
        // Adds two arguments per parameter, so the command ends up with 3 + 2 × 87 = 177.
        save.addArray ({ "--set", columns[1] + "=" + columns[4] });
        if (columns[1] == "decay")
        {
            // Joins three columns from index 3: the range, the default in the form --set takes,
            // and a last column that shows the same default as 2300.
            EXPECT_EQ (columns.joinIntoString ("|", 3, 3), "0.300 .. 8|2.300|2300");
        }
    }
    const auto saving = runCli (save);
    ASSERT_EQ (saving.exitCode, 0) << saving.output;
    // Saved without any option, this is the default state that the other file has to match.
    ASSERT_EQ (runCli ({ "state", "save", path ("plain.velmorafx") }).exitCode, 0);

    juce::MemoryBlock set, plain;
    dir.getChildFile ("set.velmorafx").loadFileAsData (set);
    dir.getChildFile ("plain.velmorafx").loadFileAsData (plain);
    EXPECT_EQ (set, plain);
}
