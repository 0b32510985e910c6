#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

extern char** environ;

namespace velmorafx::test
{
// Starts `words` (a program and its arguments) without waiting for it, with `files` done to its
// descriptors first (none when null), and with the signals a test sends it (or a pipe no one reads)
// at their default actions: a test run in the background of a script (SIGINT ignored), under nohup
// (SIGHUP ignored) or by a runner that ignores SIGPIPE would otherwise hand its ignored signals down,
// and the host rightly keeps those ignored. -1 on failure.
inline pid_t spawnProcess (std::vector<std::string> words, const posix_spawn_file_actions_t* files = nullptr)
{
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back (w.data());
    argv.push_back (nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    sigset_t defaults, none;
    sigemptyset (&defaults);
    for (const int s : { SIGINT, SIGTERM, SIGHUP, SIGPIPE })
        sigaddset (&defaults, s);
    sigemptyset (&none);
    posix_spawnattr_setsigdefault (&attributes, &defaults);
    posix_spawnattr_setsigmask (&attributes, &none);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const bool started = posix_spawn (&pid, argv[0], files, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy (&attributes);
    return started ? pid : -1;
}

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

// A run with what it wrote to stdout and to stderr apart.
struct CliStreams
{
    int exitCode;
    juce::String out, err;
};

inline CliStreams runCliApart (const juce::StringArray& args)
{
    const juce::TemporaryFile errors;
    juce::StringArray command { "/bin/sh", "-c", "f=$1; shift; exec \"$@\" 2>\"$f\"", "sh", errors.getFile().getFullPathName(), VELMORAFX_CLI };
    command.addArray (args);
    juce::ChildProcess child;
    if (! child.start (command, juce::ChildProcess::wantStdOut))
        return { -1, {}, "could not start" };
    const auto out = child.readAllProcessOutput();
    child.waitForProcessToFinish (120000);
    return { (int) child.getExitCode(), out, errors.getFile().loadFileAsString() };
}

// What a folder holds, file by file: name, content and modification time, to show a command
// created, changed and removed nothing.
inline juce::StringArray folderState (const juce::File& folder)
{
    juce::StringArray state;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
    {
        juce::MemoryBlock content;
        f.loadFileAsData (content);
        state.add (f.getFileName() + " " + juce::String (f.getLastModificationTime().toMilliseconds()) + " "
                   + juce::String (f.getSize()) + " " + juce::String (content.toBase64Encoding().hashCode64()));
    }
    state.sort (false);
    return state;
}

// The samples of a WAV, AIFF or FLAC file, and its sample rate in `rate` when given.
inline juce::AudioBuffer<float> readAudio (const juce::File& f, double* rate = nullptr)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (f));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> b ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&b, 0, b.getNumSamples(), 0, true, true);
    if (rate != nullptr)
        *rate = reader->sampleRate;
    return b;
}

// A command the host must refuse, a word its one-line error must mention, and its exit status
// (2 for the words of the command line, 1 for a file or the processing; -1: any but 0).
struct Refusal
{
    const char* what;
    juce::StringArray args;
    const char* mentions;
    int exitCode = -1;
};

// Each command fails with one line on stderr naming what was wrong, prints nothing on stdout, and
// leaves `folder` as it was: no output, no temporary, no file changed (by content or by time).
inline void expectRefused (const std::vector<Refusal>& cases, const juce::File& folder)
{
    const auto before = folderState (folder);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto run = runCliApart (c.args);
        if (c.exitCode < 0)
            EXPECT_NE (run.exitCode, 0);
        else
            EXPECT_EQ (run.exitCode, c.exitCode);
        EXPECT_TRUE (run.err.contains (c.mentions)) << run.err;
        EXPECT_EQ (run.err.trimEnd().indexOfChar ('\n'), -1) << run.err;
        EXPECT_EQ (run.out, "");
        EXPECT_EQ (folderState (folder).joinIntoString ("\n"), before.joinIntoString ("\n"));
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
