#include "SafeOutput.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The one temporary a command has open at a time, as a path ready for unlink(2): a signal handler may
// call nothing that allocates, so the path is laid out before the handler can need it.
char pendingPath[4096];
volatile std::sig_atomic_t pending = 0;
// SIGPIPE too: a message to a pipe no one reads (`2>&1 | head -1`) ends the process as well.
constexpr int cleanedSignals[] = { SIGINT, SIGTERM, SIGHUP, SIGPIPE };

extern "C" void removePendingAndDie (int signalNumber)
{
    if (pending != 0)
        ::unlink (pendingPath);
    // The handler was reset on entry: the signal, raised again once this returns, ends the process
    // as it would have without us, with the exit status a shell expects.
    ::raise (signalNumber);
}

struct sigaction previous[std::size (cleanedSignals)];

// False when the path is too long to lay out (a cut-off path could name another file).
bool armCleanup (const juce::File& temporary)
{
    const auto path = temporary.getFullPathName().toStdString();
    if (path.size() >= sizeof (pendingPath))
        return false;
    std::memcpy (pendingPath, path.c_str(), path.size() + 1);
    pending = 1;
    struct sigaction action {};
    action.sa_handler = removePendingAndDie;
    action.sa_flags = SA_RESETHAND;
    sigemptyset (&action.sa_mask);
    for (size_t i = 0; i < std::size (cleanedSignals); ++i)
    {
        sigaction (cleanedSignals[i], nullptr, &previous[i]);
        // A signal the caller ignores (nohup's SIGHUP) stays ignored: the render goes on.
        if (previous[i].sa_handler != SIG_IGN)
            sigaction (cleanedSignals[i], &action, nullptr);
    }
    return true;
}

void disarmCleanup()
{
    for (size_t i = 0; i < std::size (cleanedSignals); ++i)
        sigaction (cleanedSignals[i], &previous[i], nullptr);
    pending = 0;
}

bool sameFile (const juce::File& a, const juce::File& b)
{
    struct stat sa {}, sb {};
    return ::stat (a.getFullPathName().toRawUTF8(), &sa) == 0 && ::stat (b.getFullPathName().toRawUTF8(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

juce::String systemError() { return std::strerror (errno); }
} // namespace

SafeOutput::SafeOutput (juce::File target, juce::Array<juce::File> in, bool replaceExisting)
    : file (std::move (target)), inputs (std::move (in)), replace (replaceExisting)
{
}

SafeOutput::~SafeOutput()
{
    if (temp != juce::File())
    {
        temp.deleteFile();
        disarmCleanup();
    }
}

juce::String SafeOutput::open()
{
    const auto name = file.getFullPathName();
    for (const auto& input : inputs)
        if (sameFile (input, file))
            return "the output " + name + " is the input " + input.getFullPathName() + "; write to another file";
    if (file.isDirectory())
        return "the output " + name + " is a folder";
    if (file.exists() && ! replace)
        return name + " exists; give --force (-y) to replace it";
    if (! file.getParentDirectory().isDirectory())
        return "cannot write " + name + ": no folder " + file.getParentDirectory().getFullPathName();

    // mkstemp picks a free name atomically; the dot keeps the partial file out of listings.
    auto pattern = file.getSiblingFile ("." + file.getFileName() + ".partial-XXXXXX").getFullPathName().toStdString();
    const int descriptor = ::mkstemp (pattern.data());
    if (descriptor < 0)
        return "cannot write " + name + ": " + systemError();
    // mkstemp makes it private; the output gets what any new file of the user's gets.
    const auto mask = ::umask (0);
    ::umask (mask);
    ::fchmod (descriptor, 0666 & ~mask);
    ::close (descriptor);
    const juce::File created (juce::String::fromUTF8 (pattern.c_str()));
    if (! armCleanup (created))
    {
        created.deleteFile();
        return "cannot write " + name + ": its path is too long";
    }
    temp = created;
    return {};
}

juce::String SafeOutput::commit()
{
    const auto from = temp.getFullPathName(), to = file.getFullPathName();
    // Without --force the target must still be free: link(2) refuses an existing name, where
    // rename(2) would replace a file that appeared while we rendered.
    const bool moved = replace ? ::rename (from.toRawUTF8(), to.toRawUTF8()) == 0
                               : ::link (from.toRawUTF8(), to.toRawUTF8()) == 0;
    if (! moved)
        return (errno == EEXIST ? to + " exists; give --force (-y) to replace it" : "cannot write " + to + ": " + systemError());
    if (! replace)
        ::unlink (from.toRawUTF8());
    disarmCleanup();
    temp = juce::File();
    return {};
}
