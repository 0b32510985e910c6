// The X headers give this file JUCE's window-system singleton, which owns the display connection.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "WindowSystemUse.h"

#include <atomic>

namespace velmorafx::windowing
{
namespace
{
std::atomic<bool> editorOpened { false };
}

void releaseUntilEditorOpens (juce::AudioProcessor::WrapperType type)
{
   #if JUCE_LINUX || JUCE_BSD
    if (type != juce::AudioProcessor::wrapperType_VST3 && type != juce::AudioProcessor::wrapperType_LV2)
        return;
    // Runs between two messages, so never while an editor is being made under the message lock.
    juce::MessageManager::callAsync ([] {
        if (! editorOpened.load() && juce::XWindowSystem::getInstanceWithoutCreating() != nullptr)
            juce::XWindowSystem::deleteInstance();
    });
   #else
    juce::ignoreUnused (type);
   #endif
}

void editorOpening() noexcept
{
    editorOpened.store (true);
}
} // namespace velmorafx::windowing
