#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Reads a WAV, AIFF or FLAC file. On failure returns false with a one-line reason in `error`.
bool readAudioFile (const juce::File& file, juce::AudioBuffer<float>& samples, double& sampleRate, juce::String& error);

// Writes a 32-bit float WAV through a temporary file beside `file`, so a failed write never leaves a
// partial output behind.
bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, juce::String& error);
