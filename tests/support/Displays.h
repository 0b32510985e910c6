#pragma once

// X displays for tests of who connects to one: a real server that can be made to go away, and a
// trace of the connections one command tries.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

namespace velmorafx::test
{
inline juce::File displaySocket (int number)
{
    return juce::File ("/tmp/.X11-unix").getChildFile ("X" + juce::String (number));
}

inline juce::File displayLock (int number)
{
    return juce::File ("/tmp/.X" + juce::String (number) + "-lock");
}

// The process a display's lock names and that process's name, empty when it is gone or cannot be
// seen: a lock left by a server that was killed may name a process id since given to something else.
inline int lockHolder (int number, juce::String& processName)
{
    const int pid = displayLock (number).loadFileAsString().trim().getIntValue();
    processName = pid > 0 ? juce::File ("/proc/" + juce::String (pid) + "/comm").loadFileAsString().trim() : juce::String();
    return pid;
}

// Whether an X server takes connections on display `number`, at its abstract socket or at its socket
// file: one whose lock file is gone still holds the display.
inline bool serverListening (int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string (number);
    for (const bool abstract : { true, false })
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::copy (path.begin(), path.end(), address.sun_path + (abstract ? 1 : 0));
        const auto length = (socklen_t) (offsetof (sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
        const int probe = socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool answered = probe >= 0 && connect (probe, reinterpret_cast<const sockaddr*> (&address), length) == 0;
        if (probe >= 0)
            close (probe);
        if (answered)
            return true;
    }
    return false;
}

// Whether nothing holds display `number`. A server that was killed leaves its lock and its socket
// behind; those are cleared, or the display would stay taken for good.
inline bool displayFree (int number)
{
    if (serverListening (number))
        return false;
    const auto lock = displayLock (number);
    if (lock.exists())
    {
        juce::String holder;
        const int pid = lockHolder (number, holder);
        // A killed server its parent has not yet waited for (a zombie) holds nothing.
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
        const bool zombie = stat.fromLastOccurrenceOf (")", false, false).trimStart().startsWithChar ('Z');
        const bool lives = pid > 0 && ! zombie && (kill (pid, 0) == 0 || errno == EPERM);
        if ((lives && (holder.isEmpty() || holder.startsWith ("X"))) || unlink (lock.getFullPathName().toRawUTF8()) != 0)
            return false;
    }
    unlink (displaySocket (number).getFullPathName().toRawUTF8());
    return true;
}

// A claim on display `number` among the tests of every checkout on the machine, held while the file
// stays open and let go when the process ends, however it ends. X servers started side by side on one
// display break each other's lock and socket, and may leave the one that won unanswering; the claim
// lets one start at a time. Returns the open file, or -1 when another test holds the claim.
inline int claimDisplay (int number)
{
    const auto path = "/tmp/.velmorafx-display-" + std::to_string (number) + ".claim";
    const int file = open (path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file >= 0 && flock (file, LOCK_EX | LOCK_NB) != 0)
    {
        close (file);
        return -1;
    }
    return file;
}

// An Xvfb of the test's own, which it can make go away. The server ends with the test's process
// however that ends (a crash, a kill, a timeout), so no run leaves a server behind that holds the
// display for the runs after it. When it could not be started, `failure()` says why.
class VirtualDisplay
{
public:
    // On a display number no one else uses, found from a start of this process's own so that runs
    // side by side, of other checkouts too, do not meet.
    static VirtualDisplay ofItsOwn()
    {
        VirtualDisplay display;
        const int first = 300 + (int) (getpid() % 300) * 8;
        for (int number = first; number < first + 64 && ! display.running; ++number)
            display.start (number);
        if (! display.running && display.why.isEmpty())
            display.why = "no free display from :" + juce::String (first);
        return display;
    }

    // On display `number` itself (a host without DISPLAY reaches :0), waiting up to `patience` for
    // another run that holds it to let it go.
    static VirtualDisplay at (int number, std::chrono::seconds patience)
    {
        VirtualDisplay display;
        const auto until = std::chrono::steady_clock::now() + patience;
        while (! display.running)
        {
            display.start (number);
            if (display.running || std::chrono::steady_clock::now() > until)
                break;
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
        }
        if (! display.running)
        {
            juce::String holder;
            const int pid = lockHolder (number, holder);
            display.why = "display :" + juce::String (number) + " stayed taken for " + juce::String ((int) patience.count()) + " s: "
                          + (serverListening (number) ? "a server answers there" : "no server answers there")
                          + ", its lock names process " + juce::String (pid) + " (" + holder + ")"
                          + (display.why.isEmpty() ? juce::String() : "; " + display.why);
        }
        return display;
    }

    VirtualDisplay (VirtualDisplay&& other) noexcept
        : name (other.name), server (std::exchange (other.server, 0)), claim (std::exchange (other.claim, -1)), number (other.number),
          running (std::exchange (other.running, false)), why (other.why)
    {
    }
    VirtualDisplay& operator= (VirtualDisplay&&) = delete;
    ~VirtualDisplay()
    {
        goAway();
        letGo();
    }

    bool isRunning() const { return running; }
    const juce::String& failure() const { return why; }

    // Kills the server as a crash or a closed session would: its clients' connections break. The
    // display stays claimed until the end of the test, so no other server comes up there meanwhile.
    void goAway()
    {
        running = false;
        if (server <= 0)
            return;
        kill (server, SIGKILL);
        waitpid (server, nullptr, 0);
        server = 0;
        displayFree (number);
    }

    juce::String name;

private:
    VirtualDisplay() = default;

    void letGo()
    {
        if (claim >= 0)
            close (std::exchange (claim, -1));
    }

    void giveUp()
    {
        goAway();
        letGo();
    }

    // Starts Xvfb on `display` and waits until it takes connections: it writes its number to the
    // pipe once it does, and the pipe closes if it gives up (the display was taken meanwhile).
    void start (int display)
    {
        claim = claimDisplay (display);
        if (claim < 0)
            return;
        if (! displayFree (display))
            return giveUp();
        int ready[2];
        if (pipe2 (ready, O_CLOEXEC) != 0)
        {
            why = "no pipe";
            return giveUp();
        }
        // Everything the child needs is made before the fork: it may only exec.
        const auto log = juce::File::createTempFile (".xvfb");
        const std::string logPath = log.getFullPathName().toStdString(), displayName = ":" + std::to_string (display);
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child == 0)
        {
            prctl (PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit (1);
            constexpr int readyFd = 3;
            if (ready[1] == readyFd)
                fcntl (readyFd, F_SETFD, 0);
            else
                dup2 (ready[1], readyFd);
            const int out = open (logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2 (out, STDOUT_FILENO);
            dup2 (out, STDERR_FILENO);
            close_range (readyFd + 1, ~0u, 0); // the test's own files stay the test's
            execlp ("Xvfb", "Xvfb", displayName.c_str(), "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24", (char*) nullptr);
            _exit (127);
        }
        close (ready[1]);
        if (child < 0)
        {
            close (ready[0]);
            why = "no fork";
            return giveUp();
        }
        server = child;
        number = display;
        pollfd wait { ready[0], POLLIN, 0 };
        char answer[16] = {};
        int polled;
        do
            polled = poll (&wait, 1, 30000);
        while (polled < 0 && errno == EINTR);
        const bool answered = polled == 1 && read (ready[0], answer, sizeof (answer) - 1) > 0;
        close (ready[0]);
        if (answered && juce::String (answer).trim().getIntValue() == display)
        {
            running = true;
            name = ":" + juce::String (display);
            log.deleteFile();
            return;
        }
        giveUp();
        why = "Xvfb on :" + juce::String (display) + " did not start: " + log.loadFileAsString().trim().getLastCharacters (300);
        log.deleteFile();
    }

    pid_t server = 0;
    int claim = -1;
    int number = -1;
    bool running = false;
    juce::String why;
};

// The X servers a command tries to reach, counting only the command itself and the processes it
// starts: each connect (by any of them) to an X server's local socket, abstract or in /tmp/.X11-unix,
// or to an X port, as strace records it. Whatever else on the machine knocks at a display is not
// seen. `traced` is false when the command could not be run under strace.
struct XConnections
{
    bool traced = false;
    int exitCode = -1;
    juce::StringArray attempts;
};

inline XConnections xConnectionsOf (const juce::StringArray& command)
{
    const juce::TemporaryFile log (".strace");
    juce::StringArray traced { "strace", "-f", "-qq", "-e", "trace=connect", "-o", log.getFile().getFullPathName() };
    traced.addArray (command);
    XConnections result;
    juce::ChildProcess child;
    if (! child.start (traced))
        return result;
    child.readAllProcessOutput();
    child.waitForProcessToFinish (120000);
    result.exitCode = (int) child.getExitCode();
    result.traced = log.getFile().existsAsFile();
    for (const auto& line : juce::StringArray::fromLines (log.getFile().loadFileAsString()))
        if (line.contains ("X11-unix/X") || line.contains ("sin_port=htons(60") || line.contains ("sin6_port=htons(60"))
            result.attempts.add (line.trim());
    return result;
}

// Sets or clears DISPLAY for a scope.
class ScopedDisplayVariable
{
public:
    explicit ScopedDisplayVariable (const juce::String& value)
    {
        if (value.isEmpty())
            unsetenv ("DISPLAY");
        else
            setenv ("DISPLAY", value.toRawUTF8(), 1);
    }
    ~ScopedDisplayVariable()
    {
        if (had)
            setenv ("DISPLAY", before.toRawUTF8(), 1);
        else
            unsetenv ("DISPLAY");
    }

private:
    const bool had = std::getenv ("DISPLAY") != nullptr;
    const juce::String before = had ? juce::String (std::getenv ("DISPLAY")) : juce::String();
};
} // namespace velmorafx::test
