#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A few seconds of deterministic stereo material for hearing the effect without an input file:
// plucked notes, a percussive hit and a stretch of silence for the tails.
juce::AudioBuffer<float> makeDemoSignal (double sampleRate);
