#pragma once

// X displays for tests of who connects to one: a real server that can be made to go away, and a
// trace of the connections one command tries.

#include <cerrno>
#include <csignal>
#include <cstdlib>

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

// Whether nothing holds display `number`. A server that was killed leaves its lock (naming its
// process) and its socket behind; those are cleared, or the display would stay taken for good.
inline bool displayFree (int number)
{
    const auto lock = displayLock (number);
    if (lock.exists())
    {
        const int pid = lock.loadFileAsString().trim().getIntValue();
        if (pid <= 0 || kill (pid, 0) == 0 || errno != ESRCH)
            return false;
        unlink (lock.getFullPathName().toRawUTF8());
    }
    unlink (displaySocket (number).getFullPathName().toRawUTF8());
    return true;
}

// An Xvfb on display `number`, started if that display is free; goes away when told or destroyed.
class VirtualDisplay
{
public:
    explicit VirtualDisplay (int number) : name (":" + juce::String (number))
    {
        if (! displayFree (number)
            || ! server.start (juce::StringArray { "Xvfb", name, "-nolisten", "tcp", "-screen", "0", "640x480x24" }, 0))
            return;
        for (int i = 0; i < 500 && ! displaySocket (number).exists(); ++i)
            juce::Thread::sleep (10);
        running = displaySocket (number).exists();
    }
    ~VirtualDisplay() { goAway(); }

    bool isRunning() const { return running; }
    // Kills the server as a crash or a closed session would: its clients' connections break.
    void goAway()
    {
        if (! running)
            return;
        running = false;
        server.kill();
        server.waitForProcessToFinish (5000);
        displayFree (name.substring (1).getIntValue());
    }

    const juce::String name;

private:
    juce::ChildProcess server;
    bool running = false;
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
