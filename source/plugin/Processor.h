#pragma once

#include <array>
#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "Engine.h"
#include "Parameters.h"

class VelmoraFXProcessor : public juce::AudioProcessor, public juce::AudioProcessorValueTreeState::Listener
{
public:
    VelmoraFXProcessor();
    ~VelmoraFXProcessor() override;

    const juce::String getName() const override { return "VelmoraFX"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { process (buffer, false); }
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { process (buffer, true); }
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override;
    int getCurrentProgram() override { return currentProgram.load(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    // Our own bypass, with its crossfade, is the one hosts switch; the wrappers then add none.
    juce::AudioProcessorParameter* getBypassParameter() const override { return state.getParameter ("bypass"); }

    void parameterChanged (const juce::String& parameterId, float newValue) override;

    // The parameters' current values as one record for the engine; any thread, no side effects.
    velmorafx::Settings settings() const;

    // The built-in routing of a `patch` choice (0 … 6); anything unknown gives the Parallel routing.
    static velmorafx::Patch patchFor (int choice);
    // A routing built from (from, to) port pairs in order, each kept only if the routing stays playable.
    static velmorafx::Patch cablePatch (std::initializer_list<std::pair<int, int>> cables);

    static constexpr int numPrograms = 23;
    // Writes filter preset k (0 … 5) and hands the filter to its current controls; other k do nothing.
    void setFilterPreset (int k);

    juce::AudioProcessorValueTreeState& parameters() noexcept { return state; }
    // The audio thread's engine, for inspection while no block is being processed.
    const velmorafx::Engine& signalEngine() const noexcept { return engine; }
    float value (velmorafx::param::Index index) const noexcept { return raw[(size_t) index]->load (std::memory_order_relaxed); }

    std::atomic<bool> delay1Modern { true }, delay2Modern { true }, filterModern { true };
    std::atomic<bool> restoringState { false };

    // Published once per block for the editor's meters and the tail-length report.
    std::atomic<float> inputPeak { 0.0f }, outputPeak { 0.0f }, hostBpm { 120.0f };

private:
    void process (juce::AudioBuffer<float>& buffer, bool bypassed);
    velmorafx::Patch requestedPatch() const noexcept;
    float blockTempo() const;

    juce::AudioProcessorValueTreeState state;
    std::array<std::atomic<float>*, velmorafx::param::count> raw {};
    std::atomic<int> currentProgram { 0 };
    std::atomic<float> preparedRate { 48000.0f }; // for the tail-length report on any thread
    velmorafx::Engine engine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraFXProcessor)
};
