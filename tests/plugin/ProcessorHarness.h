#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Processor.h"

namespace velmorafx::test
{
// Sets a parameter by its plain value, notifying listeners as a host write would.
inline void setPlain (VelmoraFXProcessor& p, const char* id, float plain)
{
    auto* parameter = p.parameters().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

inline float plainOf (VelmoraFXProcessor& p, const char* id)
{
    return p.parameters().getRawParameterValue (id)->load();
}

// Records what the host hears, in order: 'c' a change, 'b'/'e' a gesture's begin and end, with the index.
struct HostLog : juce::AudioProcessorListener
{
    std::vector<std::pair<char, int>> events;
    std::atomic<int> displayUpdates { 0 };
    bool onlyProgramChanged = false;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { events.push_back ({ 'c', index }); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ 'b', index }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ 'e', index }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        ++displayUpdates;
        onlyProgramChanged = details.programChanged && ! details.parameterInfoChanged && ! details.latencyChanged
                             && ! details.nonParameterStateChanged;
    }
};

// A stereo buffer holding `n` samples of a steady 1 kHz-ish test tone at `gain`.
inline juce::AudioBuffer<float> tone (int n, float gain = 0.25f)
{
    juce::AudioBuffer<float> b (2, n);
    for (int i = 0; i < n; ++i)
    {
        b.setSample (0, i, gain * std::sin (0.13f * (float) i));
        b.setSample (1, i, gain * std::cos (0.11f * (float) i));
    }
    return b;
}

// Runs `buffer` through the processor in blocks of `block` samples.
inline void processInBlocks (VelmoraFXProcessor& p, juce::AudioBuffer<float>& buffer, int block = 256, bool bypassed = false)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += block)
    {
        const int n = std::min (block, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        if (bypassed)
            p.processBlockBypassed (view, midi);
        else
            p.processBlock (view, midi);
    }
}

// As processInBlocks, heard as a host that makes up for the reported latency hears it: the buffer
// followed by that many zeros goes through, and the output loses that many samples at its start.
inline void processAsHeard (VelmoraFXProcessor& p, juce::AudioBuffer<float>& buffer, int block = 256, bool bypassed = false)
{
    const int latency = p.getLatencySamples(), n = buffer.getNumSamples();
    juce::AudioBuffer<float> padded (buffer.getNumChannels(), n + latency);
    padded.clear();
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        padded.copyFrom (c, 0, buffer, c, 0, n);
    processInBlocks (p, padded, block, bypassed);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        buffer.copyFrom (c, 0, padded, c, latency, n);
}

// A host's play head that reports `bpm`, or a position without a tempo while it is 0.
class TempoHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (bpm <= 0.0)
            return PositionInfo {};
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }
    double bpm = 0.0;
};

inline void prepare (VelmoraFXProcessor& p, double rate = 48000.0, int block = 256)
{
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);
}
} // namespace velmorafx::test
