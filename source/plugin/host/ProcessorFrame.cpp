#include "Processor.h"

#include <cmath>

#include "TailLength.h"

using namespace velmorafx;

namespace
{
int truncated (float v) noexcept { return (int) v; }

// The level law: 100 % is unity, 200 % is +6 dB.
float levelGain (float percent) noexcept
{
    return percent <= 100.0f ? percent * 0.01f : 1.0f + (percent - 100.0f) * 0.009952623f;
}
} // namespace

Settings VelmoraFXProcessor::settings() const
{
    using namespace param;
    Settings s;
    for (int m = 0; m < numModules; ++m)
    {
        const auto mi = (size_t) m;
        s.on[mi] = value ((Index) (on0 + 2 * m)) > 0.5f;
        s.amount[mi] = value ((Index) (amount0 + 2 * m)) * 0.01f;
        s.level[mi] = levelGain (value ((Index) (level0 + m)));
    }
    s.insert = { value (insert0) > 0.5f, value (insert1) > 0.5f, value (insert2) > 0.5f, false, false, value (insert5) > 0.5f };

    s.doubleLeftMs = value (doubleLeftMs);
    s.doubleRightMs = value (doubleRightMs);
    s.filterModern = filterModern.load();
    s.filterHP = value (filterHP);
    s.filterLP = value (filterLP);
    s.filterHPRes = value (filterHPRes);
    s.filterLPRes = value (filterLPRes);
    s.filterHPSlope = truncated (value (filterHPSlope));
    s.filterLPSlope = truncated (value (filterLPSlope));

    s.verbMode = truncated (value (verbMode));
    s.filterMode = truncated (value (filterMode));
    s.driveMode = truncated (value (driveMode));
    s.doubleMode = truncated (value (doubleMode));
    s.decay = value (decay);
    s.predelay = value (predelay);
    s.hpf = value (hpf);
    s.lpf = value (lpf);
    s.frequency = value (frequency);
    s.shape = value (shape) * 0.01f;
    s.drive = value (drive) * 0.01f;
    s.spread = value (spread) * 0.01f;
    s.input = value (input);
    s.output = value (output);
    s.mix = value (mix) * 0.01f;
    s.duck = value (duck) * 0.01f;
    s.recovery = value (recovery);
    s.returnMode = value (returnMode) > 0.5f;
    s.bypass = value (bypass) > 0.5f;

    // Each delay follows its current controls, or its older ones until a current one is touched.
    auto modern = [this] (int first, float tone) {
        DelaySettings d;
        d.flavor = 1;
        d.mode = truncated (value ((Index) (first + 1)));
        d.division = truncated (value ((Index) (first + 2)));
        d.feel = truncated (value ((Index) (first + 3)));
        d.spatial = truncated (value ((Index) (first + 4)));
        d.tone = tone;
        d.ms = value ((Index) (first + 5));
        d.feedback = value ((Index) (first + 6)) * 0.01f;
        d.feed = value ((Index) (first + 7)) * 0.01f;
        return d;
    };
    auto older = [this] (int flavor, int mode, float division, int feel, float tone, float feedback, float feedAmount) {
        DelaySettings d;
        d.flavor = flavor;
        d.mode = mode;
        d.division = truncated (division);
        d.feel = feel;
        d.spatial = flavor == 3 ? 1 : 0;
        d.tone = tone;
        d.ms = value (slap);
        d.feedback = feedback;
        d.feed = feedAmount;
        return d;
    };
    s.delay1 = delay1Modern.load() ? modern (delay1Flavor, value (delay1Tone))
                                   : older (truncated (value (shortTone)), truncated (value (shortNote)) > 0 ? 1 : 0, value (shortNote) + 1.0f,
                                            truncated (value (shortModifier)), value (delay1Tone),
                                            value (shortFeedback) * 0.01f, 1.0f);
    s.delay2 = delay2Modern.load() ? modern (delay2Flavor, value (delay2Tone))
                                   : older (truncated (value (longTone)), 1, value (longNote) + 3.0f,
                                            truncated (value (longModifier)), value (delay2Tone),
                                            value (longFeedback) * 0.01f, value (feed) * 0.01f);
    return s;
}

Patch VelmoraFXProcessor::currentPatch() const noexcept
{
    const int choice = truncated (value (param::patch));
    Patch p = patchFor (choice);
    if (choice == param::customCables)
        for (int k = 0; k < param::numEdges; ++k)
            p.bytes[(size_t) k] = (std::uint8_t) truncated (value ((param::Index) (param::edge0 + k)));
    return p;
}

void VelmoraFXProcessor::prepareToPlay (double sampleRate, int)
{
    // Smoothers and the routing start at the parameters' real values, not at the engine's
    // placeholder record, and the delay lines are sized for them.
    engine.requestPatch (currentPatch());
    lineGrowth.prepare ((float) sampleRate, settings());
    preparedRate.store ((float) sampleRate, std::memory_order_relaxed);
}

void VelmoraFXProcessor::timerCallback() { lineGrowth.grow (settings(), hostBpm.load (std::memory_order_relaxed)); }

void VelmoraFXProcessor::prepareDelayLines()
{
    const float bpm = blockTempo();
    const bool valid = std::isfinite (bpm) && bpm >= 20.0f && bpm <= 400.0f;
    lineGrowth.grow (settings(), valid ? bpm : hostBpm.load (std::memory_order_relaxed));
}

float VelmoraFXProcessor::blockTempo() const
{
    // Some hosts report a position only on some blocks: keep the last tempo rather than falling back.
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
            if (const auto bpm = position->getBpm())
                return (float) *bpm;
    return hostBpm.load (std::memory_order_relaxed);
}

void VelmoraFXProcessor::process (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    const juce::ScopedNoDenormals noDenormals;
    if (buffer.getNumChannels() < 2)
        return;

    const int n = buffer.getNumSamples();
    const bool cleared = buffer.hasBeenCleared();
    if (getTotalNumInputChannels() == 1 && n > 0 && ! cleared)
        buffer.copyFrom (1, 0, buffer, 0, 0, n);

    engine.requestPatch (currentPatch());
    engine.setOffline (isNonRealtime());

    auto peak = [&buffer, n] { return n > 0 ? std::max (buffer.getMagnitude (0, 0, n), buffer.getMagnitude (1, 0, n)) : 0.0f; };
    inputPeak.store (cleared ? 0.0f : peak(), std::memory_order_relaxed);

    Settings s = settings();
    s.bypass = s.bypass || bypassed;

    const float bpm = blockTempo();
    if (std::isfinite (bpm) && bpm >= 20.0f && bpm <= 400.0f)
        hostBpm.store (bpm, std::memory_order_relaxed);

    engine.process (buffer.getWritePointer (0), buffer.getWritePointer (1), n, s, bpm);
    outputPeak.store (peak(), std::memory_order_relaxed);
}

// The engine's own tail rule, for the rate the host prepared and the tempo it last reported.
double VelmoraFXProcessor::getTailLengthSeconds() const
{
    return longestTailSeconds (settings(), hostBpm.load (std::memory_order_relaxed), preparedRate.load (std::memory_order_relaxed));
}

bool VelmoraFXProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
           && (in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo());
}
