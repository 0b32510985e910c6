#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

// Learns of every change of a processor's parameters, from the panel, the host's automation or a
// state or program the processor took, whichever thread it comes from, so that the editor's timer
// repaints on a change without reading every parameter on every tick.
class ParameterWatch : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterWatch (juce::AudioProcessor& processor);
    ~ParameterWatch() override;

    // Whether a parameter changed since the last call (true on the first).
    bool takeChange() noexcept { return changed.exchange (false, std::memory_order_acq_rel); }

private:
    // Any thread, the audio thread among them: one lock-free store.
    void parameterValueChanged (int, float) override { changed.store (true, std::memory_order_release); }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessor& watched;
    std::atomic<bool> changed { true };

    JUCE_DECLARE_NON_COPYABLE (ParameterWatch)
};
