// The plug-in hands back the display connection its wrapper opened, on the wrapper's message thread.
// These tests run that thread's loop by hand so that a release and the display's own input fall
// into the same round of it.
#include <gtest/gtest.h>

#include <poll.h>

// After the test framework's headers: the X headers define macros such as None and Bool.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "WindowSystemUse.h"

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
// Has the server send an event to `display`, from a connection of its own to a window of `display`'s,
// so that nothing on `display` reads the event before its run loop does.
void makeReadable (::Display* display)
{
    auto* x = juce::X11Symbols::getInstance();
    XSetWindowAttributes attributes {};
    const auto window = x->xCreateWindow (display, x->xDefaultRootWindow (display), 0, 0, 1, 1, 0, CopyFromParent,
                                          InputOnly, nullptr, 0, &attributes);
    x->xSync (display, False);

    auto* sender = x->xOpenDisplay (nullptr);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    event.xclient.message_type = x->xInternAtom (sender, "VELMORAFX_NUDGE", False);
    // With no event mask the server sends it to the client that made the window.
    x->xSendEvent (sender, window, False, NoEventMask, &event);
    x->xSync (sender, False);
    x->xCloseDisplay (sender);
}

bool readableWithin (::Display* display, int milliseconds)
{
    pollfd connection { juce::X11Symbols::getInstance()->xConnectionNumber (display), POLLIN, 0 };
    return poll (&connection, 1, milliseconds) == 1;
}
} // namespace

// In one round the loop calls the callbacks of every descriptor that was ready, the message queue's
// and the display's; a release that closed the display from the first would leave the second
// running on a deleted window system.
TEST (DisplayRelease, ReleasesSafelyWithDisplayInputInTheSameRound)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    ASSERT_NE (display, nullptr) << "needs an X server (the suite runs under xvfb-run)";

    makeReadable (display);
    ASSERT_TRUE (readableWithin (display, 2000));
    velmorafx::windowing::releaseUntilEditorOpens (juce::AudioProcessor::wrapperType_LV2);

    for (int round = 0; round < 200 && juce::XWindowSystem::getInstanceWithoutCreating() != nullptr; ++round)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);

    EXPECT_EQ (juce::XWindowSystem::getInstanceWithoutCreating(), nullptr);
}

TEST (DisplayRelease, KeepsTheDisplayOfAnOpenEditor)
{
    ASSERT_NE (juce::XWindowSystem::getInstance()->getDisplay(), nullptr) << "needs an X server (the suite runs under xvfb-run)";

    velmorafx::windowing::editorOpening();
    velmorafx::windowing::releaseUntilEditorOpens (juce::AudioProcessor::wrapperType_VST3);
    for (int round = 0; round < 50; ++round)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);

    EXPECT_NE (juce::XWindowSystem::getInstanceWithoutCreating(), nullptr);
}
