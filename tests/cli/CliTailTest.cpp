// `--tail auto` ends when the sound has, within the tail the processor reports at the render's tempo;
// `--tail SECONDS` is exact.

#include "CliHarness.h"
#include "ProcessorHarness.h"

namespace velmorafx::test
{
namespace
{
using CliTail = CliFolder;

constexpr int rate = 48000, hold = rate / 10; // the 100 ms the output must stay quiet

// Half a second of noise, then the file ends.
juce::File writeBurst (const juce::File& dir) { return writeNoiseWav (dir.getChildFile ("burst.wav"), rate / 2, rate, 24, 9, 0.8f); }

// Where the output is last at or above `threshold`, -1 when nowhere.
int lastLoud (const juce::AudioBuffer<float>& b, float threshold)
{
    for (int i = b.getNumSamples() - 1; i >= 0; --i)
        if (std::abs (b.getSample (0, i)) >= threshold || std::abs (b.getSample (1, i)) >= threshold)
            return i;
    return -1;
}

// The tail a processor with these settings reports at `bpm`.
double reportedTail (const juce::StringArray& settings, double bpm)
{
    VelmoraFXProcessor p;
    for (int i = 0; i + 1 < settings.size(); i += 2)
        if (settings[i] == "--program")
            p.setCurrentProgram (settings[i + 1].getIntValue());
    p.hostBpm = (float) bpm;
    return p.getTailLengthSeconds();
}

juce::AudioBuffer<float> render (const CliFolder& folder, const juce::File& in, juce::StringArray options)
{
    const auto out = juce::File (folder.path ("out.wav"));
    juce::StringArray args { "render", in.getFullPathName(), out.getFullPathName(), "-y" };
    args.addArray (options);
    const auto run = runCli (args);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    return readAudio (out);
}
} // namespace

// Without a tail to play (no module on, only the dry signal), the render ends 100 ms after the input.
TEST_F (CliTail, AProgramWithoutATailEndsAHoldAfterTheInput)
{
    const auto in = writeBurst (dir);
    const auto b = render (*this, in, { "--set", "on2=off" });
    EXPECT_EQ (b.getNumSamples(), rate / 2 + hold);
    EXPECT_LT (lastLoud (b, 1.0e-5f), rate / 2);
}

// With one, it plays until the output has stayed below -100 dBFS, or below the threshold given, for
// 100 ms or, where a module can hold sound back longer (a delay between its repeats), for that long,
// and stops there: long before the tail the processor reports, the longest it may play.
TEST_F (CliTail, AProgramWithATailPlaysUntilItsSoundHasEnded)
{
    const auto in = writeBurst (dir);
    struct Case
    {
        juce::StringArray options;
        float threshold;
    };
    const Case cases[] = {
        { { "--program", "16" }, 1.0e-5f }, // Tape Delay
        { { "--program", "2" }, 1.0e-5f },  // Quarter Space
        { { "--program", "2", "--tail-threshold", "-60" }, 1.0e-3f },
        { { "--program", "4" }, 1.0e-5f },  // Velmora Hall
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.options.joinIntoString (" "));
        const auto b = render (*this, in, c.options);
        const int last = lastLoud (b, c.threshold);
        EXPECT_GT (last, rate / 2 + rate / 4) << "a tail is played";
        EXPECT_GE (b.getNumSamples() - (last + 1), hold) << "it ends once quiet";
        EXPECT_LE (b.getNumSamples() - (last + 1), hold + rate / 2) << "not long after";
        EXPECT_LT (b.getNumSamples(), rate / 2 + reportedTail (c.options, 120.0) * rate);
    }
}

// An echo a second after the input, with nothing in between, is waited for: the quiet between the
// input and its repeat is no end of the sound.
TEST_F (CliTail, AnEchoAfterALongSilenceIsWaitedFor)
{
    const auto in = writeBurst (dir);
    const auto b = render (*this, in, { "--set", "on0=on", "--set", "on2=off", "--set", "mix=100", "--set", "delay1Mode=Time",
                                        "--set", "delay1Ms=1000", "--set", "delay1Feedback=0" });
    const int last = lastLoud (b, 1.0e-5f);
    EXPECT_GT (last, rate * 3 / 2 - rate / 100) << "the whole echo";
    EXPECT_LT (last, rate * 3 / 2 + rate / 10);
    EXPECT_GE (b.getNumSamples() - (last + 1), hold);
}

// The longest tail is the one reported at the render's tempo: at 40 beats per minute Quarter Space's
// repeats last three times as long as at 120, and the render plays them out.
TEST_F (CliTail, TheTailFollowsTheTempoOfTheRender)
{
    const auto in = writeBurst (dir);
    const auto fast = render (*this, in, { "--program", "2", "--bpm", "120" });
    const auto slow = render (*this, in, { "--program", "2", "--bpm", "40" });
    EXPECT_GT (slow.getNumSamples(), 2 * fast.getNumSamples());
    EXPECT_LT (lastLoud (slow, 1.0e-5f), slow.getNumSamples() - hold) << "ended by its quiet, not cut off";
    EXPECT_GT (reportedTail ({ "--program", "2" }, 40.0), 2.5 * reportedTail ({ "--program", "2" }, 120.0));

    // A fixed tail at 40 beats per minute is just as long as asked.
    EXPECT_EQ (render (*this, in, { "--program", "2", "--bpm", "40", "--tail", "2.5" }).getNumSamples(), rate / 2 + rate * 5 / 2);
}
} // namespace velmorafx::test
