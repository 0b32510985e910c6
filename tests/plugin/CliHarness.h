#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

namespace velmorafx::test
{
struct CliRun
{
    int exitCode;
    juce::String output; // stdout and stderr together
};

// Runs the command-line host with `args` and waits for it.
inline CliRun runCli (const juce::StringArray& args)
{
    juce::StringArray command;
    command.add (VELMORAFX_CLI);
    command.addArray (args);
    juce::ChildProcess child;
    if (! child.start (command))
        return { -1, "could not start" };
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (120000);
    return { (int) child.getExitCode(), output };
}

// The samples of a WAV file, and its sample rate in `rate` when given.
inline juce::AudioBuffer<float> readWav (const juce::File& f, double* rate = nullptr)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (f.createInputStream().release(), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> b ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&b, 0, b.getNumSamples(), 0, true, true);
    if (rate != nullptr)
        *rate = reader->sampleRate;
    return b;
}

// A command the host must refuse, and a word its one-line error must mention.
struct Refusal
{
    const char* what;
    juce::StringArray args;
    const char* mentions;
};

// Each command fails with a one-line error naming what was wrong and leaves nothing new in `folder`:
// no output and no temporary.
inline void expectRefused (const std::vector<Refusal>& cases, const juce::File& folder)
{
    auto contents = [&folder] {
        auto files = folder.findChildFiles (juce::File::findFilesAndDirectories, false);
        files.sort();
        return files;
    };
    const auto before = contents();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto run = runCli (c.args);
        EXPECT_NE (run.exitCode, 0);
        EXPECT_TRUE (run.output.contains (c.mentions)) << run.output;
        EXPECT_EQ (run.output.trim().indexOfChar ('\n'), -1) << run.output;
        EXPECT_TRUE (contents() == before) << contents().size() - before.size() << " files more";
    }
}

// Writes `b` as a WAV file of `bits` bits per sample.
inline juce::File writeWav (const juce::File& file, const juce::AudioBuffer<float>& b, double rate, int bits)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
        file.createOutputStream().release(), rate, (unsigned int) b.getNumChannels(), (unsigned int) bits, {}, 0));
    writer->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    return file;
}

// Writes `samples` frames of stereo noise of peak `amplitude` / 2 as a WAV file.
inline juce::File writeNoiseWav (const juce::File& file, int samples, double rate, int bits, int seed, float amplitude)
{
    juce::AudioBuffer<float> b (2, samples);
    juce::Random random (seed);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (c, i, (random.nextFloat() - 0.5f) * amplitude);
    return writeWav (file, b, rate, bits);
}

// A test with a fresh temporary folder.
struct CliFolder : ::testing::Test
{
    juce::TemporaryFile tempDir { juce::String(), juce::TemporaryFile::useHiddenFile };
    juce::File dir;

    void SetUp() override
    {
        dir = tempDir.getFile();
        dir.createDirectory();
    }
    void TearDown() override { dir.deleteRecursively(); }
    juce::String path (const char* name) const { return dir.getChildFile (name).getFullPathName(); }
};
} // namespace velmorafx::test
