// The X headers give this file JUCE's window-system singleton, which owns the display connection.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "WindowSystemUse.h"

#include <atomic>

#if JUCE_LINUX || JUCE_BSD
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace velmorafx::windowing
{
namespace
{
std::atomic<bool> editorOpened { false };

#if JUCE_LINUX || JUCE_BSD
bool mayRelease()
{
    return ! editorOpened.load() && juce::XWindowSystem::getInstanceWithoutCreating() != nullptr;
}

// The framework's run loop polls all its descriptors, then calls the callback of every one that was
// ready, one after another in the order of their numbers. The display's callback holds the window
// system by a plain pointer, so deleting the window system from a callback that comes before it in
// the same round (a message, say) would have it run afterwards on the deleted object, reading and
// writing through a closed display: memory of the host process. So the release runs in the callback
// of a descriptor of its own, numbered above the display's: in its round, the display's callback
// has either run already or was not due.
void releaseAfterTheDisplaysTurn()
{
    if (! mayRelease())
        return;
    auto* display = juce::XWindowSystem::getInstanceWithoutCreating()->getDisplay();
    if (display == nullptr)
    {
        juce::XWindowSystem::deleteInstance(); // no connection, so no display callback either
        return;
    }

    int ends[2];
    if (pipe (ends) != 0)
        return; // keeping the connection costs a connection; a release at the wrong moment costs the host
    const int displayNumber = juce::X11Symbols::getInstance()->xConnectionNumber (display);
    const int wake = fcntl (ends[0], F_DUPFD_CLOEXEC, displayNumber + 1);
    close (ends[0]);
    if (wake < 0)
    {
        close (ends[1]);
        return;
    }
    const int nudge = ends[1];
    juce::LinuxEventLoop::registerFdCallback (wake, [wake, nudge] (int) {
        juce::LinuxEventLoop::unregisterFdCallback (wake);
        close (wake);
        close (nudge);
        if (mayRelease())
            juce::XWindowSystem::deleteInstance();
    });
    const char byte = 0;
    [[maybe_unused]] const auto written = write (nudge, &byte, 1); // one byte into an empty pipe
}
#endif
} // namespace

void releaseUntilEditorOpens (juce::AudioProcessor::WrapperType type)
{
   #if JUCE_LINUX || JUCE_BSD
    if (type != juce::AudioProcessor::wrapperType_VST3 && type != juce::AudioProcessor::wrapperType_LV2)
        return;
    // Runs between two messages, so never while an editor is being made under the message lock.
    juce::MessageManager::callAsync (releaseAfterTheDisplaysTurn);
   #else
    juce::ignoreUnused (type);
   #endif
}

void editorOpening() noexcept
{
    editorOpened.store (true);
}
} // namespace velmorafx::windowing
