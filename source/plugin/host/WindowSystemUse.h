#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// When the plug-in talks to the window system.
//
// On Linux, JUCE's VST3 and LV2 wrappers connect to the X display as their message thread starts,
// before any of our code runs and whether or not an editor is ever opened. A headless host (a render
// farm, a batch export, a CI job) would then depend on that server and be killed with it when it
// goes away. So a plug-in instance hands that first connection back at once, and the display is
// connected again only when an editor opens.
namespace velmorafx::windowing
{
// Called when the wrapper of `type` has made a new instance. Closes the wrapper's display connection
// on the message thread unless an editor has been opened in this process. Other wrappers (the
// Standalone, our own hosts) keep theirs.
void releaseUntilEditorOpens (juce::AudioProcessor::WrapperType type);

// Called on the message thread before an editor is made: from here on the display stays connected,
// since windows, cursors and cached images hold resources of that connection.
void editorOpening() noexcept;
} // namespace velmorafx::windowing
