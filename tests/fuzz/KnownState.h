#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Saved-state bytes for the state every input starts from. Each parameter sits at the end of its range
// farther from its default, the three mode flags are off and the program is the last one, so an accepted
// state that forgets to write a parameter (or to reset it to its default), a flag or the program index
// leaves a visible difference, whatever the state itself carries.
juce::MemoryBlock knownState (const juce::AudioProcessorValueTreeState& parameters);
