#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Sets one parameter from a command-line assignment "ID=VALUE". VALUE is a plain value in the
// parameter's own units (the unit may follow: "2.3 s"), a choice's index or text, or a switch as 0/1, on/off. Returns an empty
// string on success, otherwise a one-line description of what was wrong.
juce::String applyAssignment (juce::AudioProcessorValueTreeState& state, const juce::String& assignment);

// The unit of a number parameter's plain value ("s", "ms", "Hz", "dB", "%"), or nothing.
juce::String unitOf (juce::RangedAudioParameter& parameter);

// The parameter's range as shown by `velmorafx params`, e.g. "0.3 .. 8 s" or "Slap|1/16|1/8".
juce::String describeRange (juce::RangedAudioParameter& parameter);

// The parameter's current value in the form an assignment takes back: a choice's text, on/off for a
// switch, otherwise the plain number in the parameter's own units.
juce::String describeValue (juce::RangedAudioParameter& parameter);
