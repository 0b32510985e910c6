#include "Render.h"

#include "DelayTiming.h"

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
    // Advanced by the render loop before each block; the play head does not move by itself.
    juce::int64 samplePosition = 0;
};

// How long the output must stay quiet to show that the sound has ended: 100 ms, or longer where the
// modules that are on can hold sound out of hearing for longer: a delay between its repeats (twice its
// time in ping-pong), the reverb's pre-delay, the doubler's voices. A chain may pass sound through each
// of them in turn, so their waits add up.
juce::int64 quietHold (const velmorafx::Settings& s, double bpm, double rate)
{
    const auto fs = (float) rate;
    double held = 0.0;
    for (const int n : { 0, 1 })
        if (s.on[(size_t) n])
        {
            const auto d = velmorafx::delayRequest (s, n, (float) bpm, fs);
            held += (d.spatial == 1 ? 2.0 * d.time : d.time + velmorafx::stereoLag (fs)) / rate;
        }
    if (s.on[2])
        held += s.predelay * 0.001;
    if (s.on[5])
        held += std::max (s.doubleLeftMs, s.doubleRightMs) * 0.001;
    return (juce::int64) std::ceil (std::max (0.1, held) * rate);
}

// Where the automatic tail ends: the first point after the input at which the output has been quiet
// for the whole hold time.
class QuietEnd
{
public:
    QuietEnd (juce::int64 inputEnd, double quietDb, juce::int64 quietHold)
        : from (inputEnd), threshold ((float) juce::Decibels::decibelsToGain (quietDb, -1000.0)), hold (quietHold)
    {
    }

    // Looks at `count` output samples starting at output position `at`; the number of them that
    // belong to the render.
    int take (const juce::AudioBuffer<float>& block, int offset, int count, juce::int64 at)
    {
        for (int i = 0; i < count; ++i)
        {
            if (at + i < from)
                continue;
            const bool quiet = std::abs (block.getSample (0, offset + i)) < threshold && std::abs (block.getSample (1, offset + i)) < threshold;
            quietRun = quiet ? quietRun + 1 : 0;
            if (quietRun >= hold)
                return i + 1;
        }
        return count;
    }

private:
    juce::int64 from;
    float threshold;
    juce::int64 hold, quietRun = 0;
};
} // namespace

RenderResult render (VelmoraFXProcessor& processor, const RenderJob& job)
{
    const int inChannels = job.input->channels();
    const auto inputLength = job.input->length();
    const bool automatic = job.tailSeconds < 0.0;

    // The reported tail follows the tempo the processor has last seen; it sees this one from the first
    // block on, and the length of the render is needed before it.
    processor.hostBpm.store ((float) job.bpm);
    const double tail = automatic ? processor.getTailLengthSeconds() : job.tailSeconds;
    const juce::int64 total = inputLength + (juce::int64) std::ceil (tail * job.sampleRate);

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
    const juce::int64 processed = total + latency;
    juce::AudioBuffer<float> block (2, job.blockSize);
    juce::MidiBuffer midi;
    QuietEnd quietEnd (inputLength, job.quietDb, quietHold (processor.settings(), job.bpm, job.sampleRate));
    RenderResult result;
    for (juce::int64 start = 0; start < processed; start += job.blockSize)
    {
        const int n = (int) std::min ((juce::int64) job.blockSize, processed - start);
        block.setSize (2, n, false, false, true);
        block.clear();
        const int available = (int) juce::jlimit ((juce::int64) 0, (juce::int64) n, inputLength - start);
        if (available > 0 && ! job.input->read (block, start, available))
        {
            result.failure = RenderResult::Failure::reading;
            break;
        }

        playHead.samplePosition = start;
        // No message loop runs here to grow the delay lines: they grow on this thread, between blocks.
        processor.prepareDelayLines();
        processor.processBlock (block, midi);

        const int skipped = (int) std::max ((juce::int64) 0, latency - start);
        int keep = n - skipped;
        if (keep > 0 && automatic)
            keep = quietEnd.take (block, skipped, keep, result.samples);
        if (keep > 0 && ! job.output->write (block, skipped, keep))
        {
            result.failure = RenderResult::Failure::writing;
            break;
        }
        result.samples += std::max (0, keep);
        if (job.progress)
            job.progress (result.samples, total);
        if (keep < n - skipped)
            break;
    }
    processor.releaseResources();
    processor.setPlayHead (nullptr);
    if (result.failure == RenderResult::Failure::none && ! job.output->finish())
        result.failure = RenderResult::Failure::writing;
    return result;
}
