#pragma once

#include <array>
#include <atomic>
#include <initializer_list>

#include <juce_audio_processors/juce_audio_processors.h>

#include "EditorSize.h"
#include "Engine.h"
#include "LineGrowth.h"
#include "Parameters.h"

class VelmoraFXProcessor : public juce::AudioProcessor,
                           public juce::AudioProcessorValueTreeState::Listener,
                           private juce::Timer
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

    // The all-serial chain Input → Filter → Distortion → Delay 1 → Delay 2 → Reverb → Doubling → Output.
    static velmorafx::Patch serialPatch() noexcept;
    // The routing the patch parameters ask for: a built-in one, or the cables of "Custom cables".
    velmorafx::Patch currentPatch() const noexcept;

    static constexpr int numPrograms = 23;
    // Writes filter preset k (0 … 5) and hands the filter to its current controls; other k do nothing.
    void setFilterPreset (int k);

    // What the user starts from and sets up in one step; each writes its parameters in gestures of
    // their own and names the preset. INIT: every default, all six modules on, the Parallel routing.
    void initialise();
    // INIT with the serial chain, the delays, reverb and doubler as inserts at low amounts, full wet.
    void seriesSetup();
    // A cable edit, written as the patch parameters ("Custom Patch"); clearing leaves no cable ("Empty Patch").
    void commitPatch (const velmorafx::Patch& patch);
    void clearPatching();

    // A doubler character (`doubleMode`) with the voice times it brings.
    void selectDoublerCharacter (int character);
    // A plain value for a filter edge (`filterHP` or `filterLP`) kept a ratio apart from the other edge,
    // in whole hertz; any other parameter's value comes back as it is.
    float filterEdgeInPair (velmorafx::param::Index edge, float plainValue) const;
    // A current-generation control was taken hold of: its delay, or the filter, now follows its current
    // controls. Parameters outside the current delay and filter controls change nothing.
    void markCurrentGeneration (velmorafx::param::Index index);

    // The name the preset display shows: a program's, a preset file's, or what a setup or cable edit
    // made of it. Message thread and host threads; `presetNameChanges` counts its changes.
    juce::String presetName() const;
    int presetNameChanges() const noexcept { return nameChanges.load (std::memory_order_relaxed); }
    // Preset files: the state written to or read from `file`, which then names the preset. A preset
    // that cannot be written, read or used changes nothing; the result is then the one-line reason.
    juce::String savePreset (const juce::File& file);
    juce::String loadPreset (const juce::File& file);

    juce::AudioProcessorValueTreeState& parameters() noexcept { return state; }
    // The editor window's size between one editor and the next (message thread).
    EditorSize& editorSize() noexcept { return windowSize; }
    // For a host without a message loop (the command-line render): from the thread that processes,
    // between blocks, delay lines long enough for the current settings at the play head's tempo,
    // taken at the next block. Elsewhere the message thread's timer does this. Allocates.
    void prepareDelayLines();

    // The audio thread's engine, for inspection while no block is being processed.
    const velmorafx::Engine& signalEngine() const noexcept { return engine; }
    float value (velmorafx::param::Index index) const noexcept { return raw[(size_t) index]->load (std::memory_order_relaxed); }

    std::atomic<bool> delay1Modern { true }, delay2Modern { true }, filterModern { true };
    std::atomic<bool> restoringState { false };

    // Published once per block for the editor's meters and the tail-length report.
    std::atomic<float> inputPeak { 0.0f }, outputPeak { 0.0f }, hostBpm { 120.0f };

private:
    // Longer delay lines when a setting or the tempo reads further back than the lines hold.
    void timerCallback() override;
    void process (juce::AudioBuffer<float>& buffer, bool bypassed);
    float blockTempo() const;
    // One host-notifying write in its own change gesture, also while the user holds another control.
    void write (velmorafx::param::Index index, float plainValue);
    // The patch parameters holding `routing` as custom cables.
    void writePatch (const velmorafx::Patch& routing);
    void namePreset (const juce::String& name);

    juce::AudioProcessorValueTreeState state;
    std::array<std::atomic<float>*, velmorafx::param::count> raw {};
    std::atomic<int> currentProgram { 0 };
    std::atomic<float> preparedRate { 48000.0f }; // for the tail-length report on any thread
    velmorafx::Engine engine;
    velmorafx::LineGrowth lineGrowth { engine };

    EditorSize windowSize;

    juce::CriticalSection nameLock;
    juce::String name;
    std::atomic<int> nameChanges { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraFXProcessor)
};
