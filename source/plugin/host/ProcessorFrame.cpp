#include "Processor.h"

#include <cmath>

#include "OlderDelays.h"
#include "TailLength.h"
#include "Tempo.h"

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
        s.on[mi] = value (onOf (m)) > 0.5f;
        s.amount[mi] = value (amountOf (m)) * 0.01f;
        s.level[mi] = levelGain (value (levelOf (m)));
        s.insert[mi] = moduleRow (m).insertSwitch && value (insertOf (m)) > 0.5f;
    }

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

    // Each delay follows its current controls, or its older ones until a current one is touched. The
    // older ones reach the record through the one conversion to a current family; the voicing of
    // their tone is what the current family's record leaves out, since the current delay plays the
    // first voicing whatever its legacy character says.
    auto record = [] (auto member, int voicing, float tone) {
        DelaySettings d;
        d.flavor = voicing;
        d.mode = truncated (member (delayMode));
        d.division = truncated (member (delayDivision));
        d.feel = truncated (member (delayFeel));
        d.spatial = truncated (member (delaySpatial));
        d.tone = tone;
        d.ms = member (delayMs);
        d.feedback = member (delayFeedback) * 0.01f;
        d.feed = member (delayFeed) * 0.01f;
        return d;
    };
    auto delay = [this, &record] (int n, bool current, float tone) {
        if (current)
            return record ([this, n] (DelayMember m) { return value (delayParameter (n, m)); }, 1, tone);
        const auto older = familyFromOlder (n, [this] (Index index) { return value (index); });
        return record ([&older] (DelayMember m) { return older[(size_t) m]; }, olderVoicing (older), tone);
    };
    s.delay1 = delay (1, delay1Modern.load(), value (delay1Tone));
    s.delay2 = delay (2, delay2Modern.load(), value (delay2Tone));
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
    const bool valid = velmorafx::usableTempo (bpm);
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
    if (velmorafx::usableTempo (bpm))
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
