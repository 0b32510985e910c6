#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include "AudioStreams.h"

// A WAV, AIFF or FLAC file read a block at a time. A file that ends before its header says it does
// is read as far as it goes: `open` then says how much in `warning`.
class InputFile : public SampleSource
{
public:
    // Nothing, with the one-line reason in `error`, when the file cannot be read as mono or stereo audio.
    static std::unique_ptr<InputFile> open (const juce::File& file, juce::String& error, juce::String& warning);

    double sampleRate() const { return reader->sampleRate; }
    int channels() const override { return (int) reader->numChannels; }
    juce::int64 length() const override { return frames; }
    bool read (juce::AudioBuffer<float>& block, juce::int64 start, int count) override;

private:
    InputFile (std::unique_ptr<juce::AudioFormatReader> r, juce::int64 n) : reader (std::move (r)), frames (n) {}

    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 frames;
};
