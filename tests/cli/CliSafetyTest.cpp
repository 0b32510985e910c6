// The host never destroys a file: not the input, not an existing output, not with a half-written one.

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "CliHarness.h"

namespace velmorafx::test
{
namespace
{
using CliSafety = CliFolder;

juce::File writeNoise (const juce::File& file, int samples) { return writeNoiseWav (file, samples, 48000.0, 16, 3, 0.5f); }

// Waits until a temporary beside `out` in `folder` holds some of the output; false if none comes.
bool partialAppears (const juce::File& folder, const juce::String& out)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "." + out + ".partial-*"))
            if (f.getSize() > 100000)
                return true;
        juce::Thread::sleep (5);
    }
    return false;
}
} // namespace

// The mistakes people make, and the ones a script makes for them: each refused in one line that names
// the problem, with the exit status of its kind, and every file left exactly as it was.
TEST_F (CliSafety, DangerousAndBadInvocationsChangeNoFile)
{
    const auto in = writeNoise (dir.getChildFile ("drums.wav"), 4800);
    const auto existing = writeNoise (dir.getChildFile ("existing.wav"), 480);
    const auto preset = dir.getChildFile ("mine.velmorafx");
    ASSERT_EQ (runCli ({ "state", "save", preset.getFullPathName() }).exitCode, 0);
    ASSERT_TRUE (in.createSymbolicLink (dir.getChildFile ("link.wav"), false));
    ASSERT_EQ (::link (in.getFullPathName().toRawUTF8(), path ("hard.wav").toRawUTF8()), 0);
    juce::MemoryBlock header;
    in.loadFileAsData (header);
    dir.getChildFile ("cut.wav").replaceWithData (header.getData(), 30); // a header, cut short
    dir.getChildFile ("text.wav").replaceWithText ("not audio at all");
    const auto drums = in.getFullPathName(), out = path ("out.wav");
    // The one-word form renders the demo: into a file that exists, it is refused like any other.
    expectRefused ({
        { "the output is the input", { "render", drums, drums }, "drums.wav", 1 },
        { "the output is the input, forced", { "render", drums, drums, "--force" }, "drums.wav", 1 },
        { "the output is the input through a link", { "render", drums, path ("link.wav"), "-y" }, "link.wav", 1 },
        { "the output is the input through a hard link", { "render", drums, path ("hard.wav"), "-y" }, "hard.wav", 1 },
        { "an existing output", { "render", drums, existing.getFullPathName() }, "existing.wav", 1 },
        // Refused before anything else is said or done.
        { "an existing output, with a setting to warn of", { "render", drums, existing.getFullPathName(), "--set", "drive=80" }, "existing.wav", 1 },
        { "the demo into an existing file", { "render", drums }, "drums.wav", 1 },
        { "the demo into an existing file, relative", { "render", "--tail", "0", existing.getFullPathName() }, "existing.wav", 1 },
        { "an existing preset", { "state", "save", preset.getFullPathName() }, "mine.velmorafx", 1 },
        // A picture is redrawn in place, but only a picture: never over the audio someone named by mistake.
        { "a screenshot over an audio file", { "screenshot", drums }, ".png", 2 },
        { "a screenshot over a preset", { "screenshot", preset.getFullPathName() }, ".png", 2 },
        { "an unknown short option", { "render", "-x", out }, "-x", 2 },
        { "an unknown option", { "render", out, "--wet", "1" }, "--wet", 2 },
        { "an option as a value", { "render", out, "--preset", "--help" }, "--preset", 2 },
        { "an option as the preset to show", { "state", "show", "--help-me" }, "--help-me", 2 },
        { "an option given twice", { "render", out, "--tail", "1", "--tail", "2" }, "--tail", 2 },
        { "an unknown command", { "rendr", out }, "rendr", 2 },
        { "state without what to do", { "state", out }, "state", 2 },
        { "an extension that cannot be written", { "render", drums, path ("out.mp3") }, ".mp3", 2 },
        { "no extension", { "render", drums, path ("out") }, "extension", 2 },
        { "a depth FLAC has not", { "render", drums, path ("out.flac"), "--bits", "32" }, "32", 2 },
        { "a depth there is not", { "render", drums, out, "--bits", "12" }, "--bits", 2 },
        { "another rate for a file", { "render", drums, out, "--rate", "44100" }, "--rate", 2 },
        { "a threshold for an exact tail", { "render", drums, out, "--tail", "1", "--tail-threshold", "-90" }, "--tail-threshold", 2 },
        { "three files", { "render", drums, out, path ("more.wav") }, "render", 2 },
        { "an input cut inside its header", { "render", path ("cut.wav"), out }, "cut.wav", 1 },
        { "an input that is not audio", { "render", path ("text.wav"), out }, "text.wav", 1 },
        { "an input that is a folder", { "render", dir.getFullPathName(), out }, "not found", 1 },
        { "an output in a missing folder", { "render", drums, path ("none/out.wav") }, "none", 1 },
        { "an output that is a folder", { "render", drums, dir.getFullPathName() + "/" }, "must end in", 2 },
        { "a program's name as a preset", { "render", out, "--preset", "Tape Delay" }, "--program \"Tape Delay\"", 1 },
        { "a value beyond its range, with its unit", { "render", out, "--set", "decay=9" }, "outside its range 0.3 .. 8 s", 2 },
        { "a unit that is not the parameter's", { "render", out, "--set", "decay=2 ms" }, "(in s)", 2 },
    }, dir);
}

// An existing output is replaced with --force (or -y), and only then.
TEST_F (CliSafety, ForceReplacesAnExistingOutput)
{
    const auto in = writeNoise (dir.getChildFile ("in.wav"), 4800);
    const auto out = writeNoise (dir.getChildFile ("out.wav"), 480);
    for (const auto* force : { "--force", "-y" })
    {
        SCOPED_TRACE (force);
        const auto run = runCli ({ "render", in.getFullPathName(), out.getFullPathName(), force, "--tail", "0" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_EQ (readAudio (out).getNumSamples(), 4800);
    }
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << "no temporary left";
}

// A render stopped by a signal while it writes leaves no file at all, and dies of that signal as a
// program that does not clean up would, so a shell sees why it ended.
TEST_F (CliSafety, ARenderStoppedBySignalLeavesNoFile)
{
    // Two minutes of input: the render is still writing when the signal comes.
    const auto in = writeNoise (dir.getChildFile ("long.wav"), 48000 * 120);
    for (const int signalNumber : { SIGINT, SIGTERM, SIGHUP })
    {
        SCOPED_TRACE (signalNumber);
        const auto pid = spawnProcess ({ VELMORAFX_CLI, "render", in.getFullPathName().toStdString(), path ("out.wav").toStdString(), "--tail", "0" });
        ASSERT_GT (pid, 0);
        ASSERT_TRUE (partialAppears (dir, "out.wav")) << "the render wrote nothing to stop";
        ::kill (pid, signalNumber);
        int status = 0;
        ASSERT_EQ (::waitpid (pid, &status, 0), pid);
        EXPECT_TRUE (WIFSIGNALED (status));
        EXPECT_EQ (WTERMSIG (status), signalNumber);
        EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "only the input is left";
    }
}
// A render whose messages go to a pipe no one reads dies of it, as any program writing there does
// (a script's `2>&1 | head -1`), and leaves no file either.
TEST_F (CliSafety, ARenderWhoseMessagesNoOneReadsLeavesNoFile)
{
    int ends[2];
    ASSERT_EQ (::pipe (ends), 0);
    ::close (ends[0]);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init (&files);
    posix_spawn_file_actions_adddup2 (&files, ends[1], 2);
    // The milliseconds in Sync mode: a warning, written once the temporary is there.
    const auto pid = spawnProcess ({ VELMORAFX_CLI, "render", path ("out.wav").toStdString(), "--set", "delay1Ms=77", "--tail", "0" }, &files);
    posix_spawn_file_actions_destroy (&files);
    ::close (ends[1]);
    ASSERT_GT (pid, 0);
    int status = 0;
    ASSERT_EQ (::waitpid (pid, &status, 0), pid);
    EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGPIPE) << status;
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "no temporary left";
}

// A hang-up the caller ignores (nohup) is ignored by the render too: it carries on to the end.
TEST_F (CliSafety, ARenderThatIgnoresHangUpsCarriesOn)
{
    const auto in = writeNoise (dir.getChildFile ("long.wav"), 48000 * 120);
    const auto pid = spawnProcess ({ "/bin/sh", "-c", "trap '' HUP; exec \"$0\" \"$@\"", VELMORAFX_CLI, "render",
                              in.getFullPathName().toStdString(), path ("out.wav").toStdString(), "--tail", "0", "-q" });
    ASSERT_GT (pid, 0);
    ASSERT_TRUE (partialAppears (dir, "out.wav"));
    ::kill (pid, SIGHUP);
    int status = 0;
    ASSERT_EQ (::waitpid (pid, &status, 0), pid);
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
    EXPECT_EQ (readAudio (dir.getChildFile ("out.wav")).getNumSamples(), 48000 * 120);
}
} // namespace velmorafx::test
