#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Where a render's samples come from and where they go, a block at a time, so that a file of any
// length renders in constant memory.
class SampleSource
{
public:
    virtual ~SampleSource() = default;
    virtual int channels() const = 0;
    virtual juce::int64 length() const = 0;
    // Fills channels 0 .. channels() - 1 of `block` from sample 0 with `count` samples from `start`.
    virtual bool read (juce::AudioBuffer<float>& block, juce::int64 start, int count) = 0;
};

class SampleSink
{
public:
    virtual ~SampleSink() = default;
    // Writes `count` samples of both channels of `block`, from `offset`. False when the write failed.
    virtual bool write (const juce::AudioBuffer<float>& block, int offset, int count) = 0;
    // Completes the file (headers, buffers). False when that failed.
    virtual bool finish() = 0;
};

// Samples already in memory: the built-in demo signal.
class BufferSource : public SampleSource
{
public:
    explicit BufferSource (juce::AudioBuffer<float> samplesToPlay) : samples (std::move (samplesToPlay)) {}
    int channels() const override { return samples.getNumChannels(); }
    juce::int64 length() const override { return samples.getNumSamples(); }
    bool read (juce::AudioBuffer<float>& block, juce::int64 start, int count) override;

private:
    juce::AudioBuffer<float> samples;
};
