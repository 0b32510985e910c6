#pragma once

// X displays for tests of who connects to one: a real server that can be made to go away, and a
// listener that only counts the programs knocking at a display's door.

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// A socket where an X server would listen on display `number`: it accepts, counts and hangs up.
// A program that never connects leaves the count at zero.
class ListeningDisplay
{
public:
    explicit ListeningDisplay (int number) : path (displaySocket (number)), lock (displayLock (number))
    {
        if (! displayFree (number) || ! claim (lock))
            return;
        path.getParentDirectory().createDirectory();
        chmod (path.getParentDirectory().getFullPathName().toRawUTF8(), 01777);
        listener = socket (AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        path.getFullPathName().copyToUTF8 (address.sun_path, sizeof (address.sun_path));
        if (listener < 0 || bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
            || listen (listener, 8) != 0)
            return;
        listening = true;
        acceptor = std::thread ([this] {
            for (;;)
            {
                const int client = accept (listener, nullptr, nullptr);
                if (client < 0 || stopping.load())
                    break;
                ++connections;
                close (client);
            }
        });
    }
    ~ListeningDisplay()
    {
        if (listening)
        {
            stopping = true;
            shutdown (listener, SHUT_RDWR);
            acceptor.join();
            unlink (path.getFullPathName().toRawUTF8());
        }
        if (listener >= 0)
            close (listener);
        if (lock.loadFileAsString().trim() == juce::String (getpid()))
            unlink (lock.getFullPathName().toRawUTF8());
    }

    bool isListening() const { return listening; }

    // Takes the display's lock the way X servers do, so that no server starts there meanwhile.
    static bool claim (const juce::File& lockFile)
    {
        const int fd = open (lockFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (fd < 0)
            return false;
        const auto text = juce::String (getpid()).paddedLeft (' ', 10) + "\n";
        const bool written = write (fd, text.toRawUTF8(), (size_t) text.length()) == (ssize_t) text.length();
        close (fd);
        return written;
    }
    int connectionCount() const { return connections.load(); }

private:
    juce::File path, lock;
    int listener = -1;
    bool listening = false;
    std::atomic<bool> stopping { false };
    std::atomic<int> connections { 0 };
    std::thread acceptor;
};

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
