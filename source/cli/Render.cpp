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
    processor.setNonRealtime (true);
    processor.prepareToPlay (job.sampleRate, job.blockSize);

    // The output lines up with the input, as a host that makes up for the reported latency plays it:
    // that many more samples are processed and as many dropped from the start.
    const int latency = processor.getLatencySamples();
    const int processed = total + latency;
    juce::AudioBuffer<float> output (2, total);
    juce::AudioBuffer<float> block (2, job.blockSize);
    juce::MidiBuffer midi;
    int lastPercent = -1;
    for (int start = 0; start < processed; start += job.blockSize)
    {
        const int n = std::min (job.blockSize, processed - start);
        block.setSize (2, n, false, false, true);
        block.clear();
        const int available = juce::jlimit (0, n, job.input.getNumSamples() - start);
        for (int c = 0; c < inChannels; ++c)
            if (available > 0)
                block.copyFrom (c, 0, job.input, c, start, available);

        playHead.samplePosition = start;
        // No message loop runs here to grow the delay lines: they grow on this thread, between blocks.
        processor.prepareDelayLines();
        processor.processBlock (block, midi);
        const int skipped = std::max (0, latency - start);
        if (n > skipped)
            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, start + skipped - latency, block, c, skipped, n - skipped);

        const int percent = (int) (100.0 * (start + n) / processed);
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
