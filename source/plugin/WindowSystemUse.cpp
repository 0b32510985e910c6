// The X headers give this file JUCE's window-system singleton, which owns the display connection.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "WindowSystemUse.h"

#include <atomic>

#if JUCE_LINUX || JUCE_BSD
 #include <poll.h>
#endif

namespace velmorafx::windowing
{
namespace
{
std::atomic<bool> editorOpened { false };

#if JUCE_LINUX || JUCE_BSD
// The framework's run loop polls all its descriptors, then calls the callbacks of every one that was
// ready, one after another in descriptor order. The display's callback holds the window system by a
// plain pointer. Deleting the window system from a message in a round in which the display's
// descriptor was ready too would have that callback run afterwards on the deleted object, reading
// and writing through a display already closed: memory of the host process. With no editor open,
// only the display's own callback reads from its connection, so a connection with nothing to read
// and no event queued either was not ready when the round began or has had its callback already.
bool displayIsQuiet (juce::XWindowSystem& windowSystem)
{
    auto* display = windowSystem.getDisplay();
    if (display == nullptr)
        return true;
    auto* x = juce::X11Symbols::getInstance();
    pollfd connection { x->xConnectionNumber (display), POLLIN, 0 };
    return poll (&connection, 1, 0) == 0 && x->xEventsQueued (display, QueuedAlready) == 0;
}

// A display that never falls quiet (a server sending without pause, or one gone away) keeps its
// connection: that costs a connection, closing it at the wrong moment costs the host.
constexpr int triesBeforeKeepingTheDisplay = 100;
constexpr int millisecondsBetweenTries = 20;

// On the message thread: closes the display unless an editor has opened since, waiting for a round
// in which the display has nothing waiting.
void releaseWhenQuiet (int triesLeft)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (editorOpened.load() || windowSystem == nullptr)
        return;
    if (displayIsQuiet (*windowSystem))
        juce::XWindowSystem::deleteInstance();
    else if (triesLeft > 1)
        juce::Timer::callAfterDelay (millisecondsBetweenTries, [triesLeft] { releaseWhenQuiet (triesLeft - 1); });
}
#endif
} // namespace

void releaseUntilEditorOpens (juce::AudioProcessor::WrapperType type)
{
   #if JUCE_LINUX || JUCE_BSD
    if (type != juce::AudioProcessor::wrapperType_VST3 && type != juce::AudioProcessor::wrapperType_LV2)
        return;
    // Runs between two messages, so never while an editor is being made under the message lock.
    juce::MessageManager::callAsync ([] { releaseWhenQuiet (triesBeforeKeepingTheDisplay); });
   #else
    juce::ignoreUnused (type);
   #endif
}

void editorOpening() noexcept
{
    editorOpened.store (true);
}
} // namespace velmorafx::windowing
