// The output format follows the file's name; every format written is read back to the same samples at
// its depth, and read as an input as well.

#include "CliHarness.h"

namespace velmorafx::test
{
namespace
{
using CliFormats = CliFolder;

// Stereo noise on the grid of a `bits`-bit integer, with both ends of the range in it.
juce::AudioBuffer<float> onTheGrid (int bits, int samples)
{
    const double scale = std::ldexp (1.0, bits - 1);
    juce::AudioBuffer<float> b (2, samples);
    juce::Random random (bits);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample (c, i, (float) (std::floor ((random.nextDouble() * 2.0 - 1.0) * scale) / scale));
    b.setSample (0, 0, -1.0f);
    b.setSample (1, 0, (float) ((scale - 1.0) / scale));
    return b;
}

void expectSameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ (a.getNumChannels(), b.getNumChannels());
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << c << " " << i;
}

juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData (m);
    return m;
}

int little16 (const juce::MemoryBlock& m, size_t at) { return (int) juce::ByteOrder::littleEndianShort ((const char*) m.getData() + at); }
} // namespace

// With mix 0 the render is the input: written at each depth and read back, the samples come back bit
// for bit; read again as an input, the file gives them once more.
TEST_F (CliFormats, EachFormatIsWrittenAndReadBackBitForBit)
{
    struct Case
    {
        const char* name;
        const char* bits; // nullptr: the format's default
        int depth;
    };
    const Case cases[] = {
        { "float.wav", nullptr, 24 }, // float holds any 24-bit grid exactly
        { "float.wav", "float", 24 }, { "i16.wav", "16", 16 }, { "i24.wav", "24", 24 }, { "i32.wav", "32", 32 },
        { "f16.flac", "16", 16 }, { "f24.flac", nullptr, 24 }, { "a16.aiff", "16", 16 }, { "a24.aif", "24", 24 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + (c.bits != nullptr ? c.bits : "default"));
        // The grid of 32-bit integers is finer than a float: that depth is checked on floats' own grid.
        const auto samples = onTheGrid (std::min (c.depth, 24), 3000);
        const auto in = writeWav (dir.getNonexistentChildFile ("in", ".wav"), samples, 44100.0, 32);
        const auto out = dir.getChildFile (c.name);
        juce::StringArray args { "render", in.getFullPathName(), out.getFullPathName(), "--set", "mix=0", "--tail", "0", "-y" };
        if (c.bits != nullptr)
            args.addArray ({ "--bits", c.bits });
        const auto run = runCli (args);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        double rate = 0;
        expectSameSamples (readAudio (out, &rate), samples);
        EXPECT_EQ (rate, 44100.0);

        const auto back = dir.getNonexistentChildFile ("back", ".wav");
        ASSERT_EQ (runCli ({ "render", out.getFullPathName(), back.getFullPathName(), "--set", "mix=0", "--tail", "0" }).exitCode, 0);
        expectSameSamples (readAudio (back), samples);
    }
}

// Samples between the steps of an integer depth land on the nearest step; beyond full scale, on the
// last step there is.
TEST_F (CliFormats, IntegersAreRoundedToTheNearestStepAndLimited)
{
    juce::AudioBuffer<float> b (2, 4);
    const float values[] = { 1.5f, -1.5f, 0.25f + 0.51f / 32768.0f, -0.25f - 0.49f / 32768.0f };
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4; ++i)
            b.setSample (c, i, values[i]);
    const auto in = writeWav (dir.getChildFile ("in.wav"), b, 48000.0, 32);
    const auto out = dir.getChildFile ("out.wav");
    ASSERT_EQ (runCli ({ "render", in.getFullPathName(), out.getFullPathName(), "--set", "mix=0", "--tail", "0", "--bits", "16" }).exitCode, 0);
    const auto read = readAudio (out);
    ASSERT_EQ (read.getNumSamples(), 4);
    EXPECT_EQ (read.getSample (0, 0), 32767.0f / 32768.0f);
    EXPECT_EQ (read.getSample (0, 1), -1.0f);
    EXPECT_EQ (read.getSample (0, 2), 0.25f + 1.0f / 32768.0f);
    EXPECT_EQ (read.getSample (0, 3), -0.25f);
}

// The headers say what the samples are in the way readers expect: float with the size of its (empty)
// extension and a fact chunk, integers above 16 bits as WAVE_FORMAT_EXTENSIBLE with their valid bits.
TEST_F (CliFormats, WavHeadersCarryTheirExtension)
{
    const auto fl = dir.getChildFile ("f.wav"), i24 = dir.getChildFile ("i24.wav"), i16 = dir.getChildFile ("i16.wav");
    ASSERT_EQ (runCli ({ "render", fl.getFullPathName(), "--tail", "0" }).exitCode, 0);
    ASSERT_EQ (runCli ({ "render", i24.getFullPathName(), "--tail", "0", "--bits", "24" }).exitCode, 0);
    ASSERT_EQ (runCli ({ "render", i16.getFullPathName(), "--tail", "0", "--bits", "16" }).exitCode, 0);

    const auto f = bytesOf (fl), e = bytesOf (i24), p = bytesOf (i16);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) f.getData() + 12, 4), "fmt ");
    EXPECT_EQ (little16 (f, 16), 18) << "format chunk size";
    EXPECT_EQ (little16 (f, 20), 3) << "IEEE float";
    EXPECT_EQ (little16 (f, 36), 0) << "extension size";
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) f.getData() + 38, 4), "fact");
    EXPECT_EQ (little16 (e, 16), 40);
    EXPECT_EQ (little16 (e, 20), 0xfffe);
    EXPECT_EQ (little16 (e, 36), 22);
    EXPECT_EQ (little16 (e, 38), 24) << "valid bits";
    EXPECT_EQ (little16 (e, 44), 1) << "PCM sub-format";
    EXPECT_EQ (little16 (p, 16), 16);
    EXPECT_EQ (little16 (p, 20), 1);
    // The data chunk holds the frames the render made, 5 s of demo at 48 kHz.
    EXPECT_EQ (p.getSize(), (size_t) (44 + 5 * 48000 * 4));
}

// A file cut off before the length its header gives is rendered as far as it goes, with one warning
// saying how far that is.
TEST_F (CliFormats, ACutOffInputIsReadAsFarAsItGoesWithAWarning)
{
    const auto wav = writeNoiseWav (dir.getChildFile ("long.wav"), 4 * 48000, 48000.0, 16, 5, 0.5f);
    const auto aiff = dir.getChildFile ("long.aiff");
    ASSERT_EQ (runCli ({ "render", aiff.getFullPathName(), "--tail", "0", "--bits", "16" }).exitCode, 0);
    for (const auto& full : { wav, aiff })
    {
        SCOPED_TRACE (full.getFileName());
        const auto bytes = bytesOf (full);
        const auto dataName = full == wav ? "data" : "SSND";
        int start = -1;
        for (int i = 12; i + 4 <= 200 && start < 0; ++i)
            if (std::memcmp ((const char*) bytes.getData() + i, dataName, 4) == 0)
                start = i + (full == wav ? 8 : 16);
        ASSERT_GT (start, 0);
        const auto cut = dir.getChildFile ("cut" + full.getFileExtension());
        cut.replaceWithData (bytes.getData(), 1000);

        const auto out = dir.getNonexistentChildFile ("out", ".wav");
        const auto run = runCliApart ({ "render", cut.getFullPathName(), out.getFullPathName(), "--tail", "0", "--set", "mix=0" });
        EXPECT_EQ (run.exitCode, 0) << run.err;
        const auto announced = juce::String (full == wav ? "4.000" : "5.000");
        EXPECT_TRUE (run.err.startsWith ("velmorafx: warning: " + cut.getFullPathName() + " ends after 0.005 s of the " + announced
                                         + " s its header announces")) << run.err;
        EXPECT_EQ (run.err.trimEnd().indexOfChar ('\n'), -1) << run.err;
        const auto rendered = readAudio (out);
        EXPECT_EQ (rendered.getNumSamples(), (1000 - start) / 4);
        const auto original = readAudio (full);
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            ASSERT_EQ (rendered.getSample (0, i), original.getSample (0, i)) << i;
    }
}
} // namespace velmorafx::test
