#include "Render.h"

#include <iostream>

namespace
{
// A transport that is always playing at a fixed tempo.
class FixedTempoPlayHead : public juce::AudioPlayHead
{
public:
    explicit FixedTempoPlayHead (double tempo) : bpm (tempo) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeInSamples (samplePosition);
        info.setIsPlaying (true);
        return info;
    }

    double bpm;
    juce::int64 samplePosition = 0;
};
} // namespace

juce::AudioBuffer<float> render (VelmoraFXProcessor& processor, const RenderJob& job)
{
    const int inChannels = job.input.getNumChannels();
    const double tail = job.tailSeconds >= 0.0 ? job.tailSeconds : processor.getTailLengthSeconds();
    const int total = job.input.getNumSamples() + (int) std::ceil (tail * job.sampleRate);

    FixedTempoPlayHead playHead (job.bpm);
    processor.setPlayHead (&playHead);
    processor.setBusesLayout ({ { inChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo() },
                                { juce::AudioChannelSet::stereo() } });
    processor.setRateAndBufferSizeDetails (job.sampleRate, job.blockSize);
    processor.prepareToPlay (job.sampleRate, job.blockSize);

    juce::AudioBuffer<float> output (2, total);
    juce::AudioBuffer<float> block (2, job.blockSize);
    juce::MidiBuffer midi;
    int lastPercent = -1;
    for (int start = 0; start < total; start += job.blockSize)
    {
        const int n = std::min (job.blockSize, total - start);
        block.setSize (2, n, false, false, true);
        block.clear();
        const int available = juce::jlimit (0, n, job.input.getNumSamples() - start);
        for (int c = 0; c < inChannels; ++c)
            if (available > 0)
                block.copyFrom (c, 0, job.input, c, start, available);

        playHead.samplePosition = start;
        processor.processBlock (block, midi);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, block, c, 0, n);

        const int percent = (int) (100.0 * (start + n) / total);
        if (job.showProgress && percent != lastPercent)
        {
            std::cerr << "\rrendering " << percent << "%" << std::flush;
            lastPercent = percent;
        }
    }
    if (job.showProgress)
        std::cerr << "\r               \r" << std::flush;
    processor.releaseResources();
    processor.setPlayHead (nullptr);
    return output;
}
