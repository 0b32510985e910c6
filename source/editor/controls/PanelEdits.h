#pragma once

#include <functional>

#include <juce_audio_processors/juce_audio_processors.h>

#include "Processor.h"
#include "WheelState.h"

// The panel's writes to the processor's parameters, for its controls' edits that are not drags, its
// typed entry and its menus: the plain values, writes that notify the host in a gesture of their own
// even when they change nothing, the one reset (the processor's, which hands a delay or the filter to
// its current controls), and the wheel's runs, each one step of the edit history that goes on while
// the same control turns. The audio thread picks a value up at its next block. Message thread.
class PanelEdits
{
public:
    using Param = velmorafx::param::Index;

    // `changed` is told after every write, so that the panel shows it.
    PanelEdits (VelmoraFXProcessor& processor, std::function<void()> changed);

    // The parameter by index (the parameter table's order) and its plain value.
    juce::RangedAudioParameter& param (Param index) const;
    float value (Param index) const noexcept { return fx.value (index); }
    void set (Param index, float plainValue);
    // Back to the default, in its own gesture.
    void reset (Param index);
    // A typed or stepped value: kept inside the range, the filter edges a ratio apart.
    void numericSet (Param index, float plainValue);
    // The user took hold of the control of `index`: the processor decides whether that hands a delay
    // or the filter to its current controls.
    void markCurrentGeneration (Param index) { fx.markCurrentGeneration (index); }
    // `edit` as a step of the wheel's run `run` in the edit history.
    void asStep (int run, const std::function<void()>& edit);

    WheelState wheel;

    // The wheel's runs: each mix strip's, then each knob's in the knob table's order.
    static constexpr int mixWheelRun = 1, knobWheelRun = 3;

private:
    VelmoraFXProcessor& fx;
    std::function<void()> changed;
};
