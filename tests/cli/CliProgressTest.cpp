// The progress line is for someone watching a terminal: shown there, gone at the end, never in a
// pipe or a log, and not with --quiet.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CliHarness.h"

namespace velmorafx::test
{
namespace
{
using CliProgress = CliFolder;

// Runs the host with its stderr on a terminal of its own; what the terminal received.
juce::String stderrOnATerminal (const juce::StringArray& args, int& exitCode)
{
    const int master = ::posix_openpt (O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt (master) != 0 || ::unlockpt (master) != 0)
        return "no terminal";
    const std::string slave = ::ptsname (master);

    std::vector<std::string> words { VELMORAFX_CLI };
    for (const auto& a : args)
        words.push_back (a.toStdString());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 2, slave.c_str(), O_RDWR | O_NOCTTY, 0);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawnProcess (words, &actions);
    posix_spawn_file_actions_destroy (&actions);
    if (pid < 0)
        return "could not start";

    juce::MemoryOutputStream received;
    for (bool running = true; running;)
    {
        pollfd p { master, POLLIN, 0 };
        if (::poll (&p, 1, 100) > 0 && (p.revents & POLLIN) != 0)
        {
            char buffer[4096];
            const auto n = ::read (master, buffer, sizeof (buffer));
            if (n > 0)
                received.write (buffer, (size_t) n);
        }
        int status = 0;
        if (::waitpid (pid, &status, WNOHANG) == pid)
        {
            exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
            running = false;
        }
    }
    // What was still on its way when the host ended.
    for (pollfd p { master, POLLIN, 0 }; ::poll (&p, 1, 50) > 0 && (p.revents & POLLIN) != 0;)
    {
        char buffer[4096];
        const auto n = ::read (master, buffer, sizeof (buffer));
        if (n <= 0)
            break;
        received.write (buffer, (size_t) n);
    }
    ::close (master);
    return received.toString();
}
} // namespace

TEST_F (CliProgress, ATerminalSeesTheProgressLineGoAtTheEnd)
{
    // A short render, however fast the machine: the line is drawn from the first block on.
    int exitCode = -1;
    const auto shown = stderrOnATerminal ({ "render", path ("out.flac"), "--tail", "1", "--bits", "16" }, exitCode);
    EXPECT_EQ (exitCode, 0);
    EXPECT_TRUE (shown.startsWith ("\rrendering ")) << shown;
    EXPECT_TRUE (shown.contains ("%  ")) << shown;
    EXPECT_TRUE (shown.contains ("x real time")) << shown;
    EXPECT_TRUE (shown.endsWith ("\r\033[K")) << "the line is wiped at the end: " << shown;

    const auto quiet = stderrOnATerminal ({ "render", path ("quiet.flac"), "--tail", "1", "--bits", "16", "--quiet" }, exitCode);
    EXPECT_EQ (exitCode, 0);
    EXPECT_EQ (quiet, "");
}
} // namespace velmorafx::test
