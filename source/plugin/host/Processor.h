#pragma once

#include <array>
#include <atomic>
#include <initializer_list>

#include <juce_audio_processors/juce_audio_processors.h>

#include "EditHistory.h"
#include "EditorSize.h"
#include "Engine.h"
#include "LineGrowth.h"
#include "Parameters.h"
#include "Programs.h"
#include "Setting.h"

// The plug-in as hosts see it. Its member functions are spread by job over the files named
// Processor*.cpp, each in the folder of its layer: host/ (construction, the block, the editor),
// parameters/ (the filter edges' pair), programs/ (programs, factory patches, setups), state/ (the
// saved state, the preset name and files), editing/ (undo, redo and A/B compare).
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
    // Our own bypass, with its crossfade, is the one VST3 hosts switch; the wrapper then adds none.
    // The LV2 wrapper would write a host bypass parameter from its enable port every block, and so
    // send the host that parameter's value every block; without one it brings its port's bypass to
    // processBlockBypassed, which crossfades the same way.
    juce::AudioProcessorParameter* getBypassParameter() const override
    {
        return wrapperType == wrapperType_LV2 ? nullptr : state.getParameter ("bypass");
    }

    void parameterChanged (const juce::String& parameterId, float newValue) override;

    // The parameters' current values as one record for the engine; any thread, no side effects.
    velmorafx::Settings settings() const;

    // The built-in patch of a `patch` choice (0 … 6); anything unknown gives the Parallel one.
    static velmorafx::Patch patchFor (int choice);
    // Cables as (from, to) port pairs.
    using Cables = std::initializer_list<std::pair<int, int>>;
    // A patch built from cables in order, each kept only if the patch stays playable.
    static velmorafx::Patch cablePatch (Cables cables);

    // The all-serial chain Input → Filter → Distortion → Delay 1 → Delay 2 → Reverb → Doubling → Output.
    static velmorafx::Patch serialPatch() noexcept;
    // The patch the patch parameters ask for: a built-in one, or the cables of "Custom cables".
    velmorafx::Patch currentPatch() const noexcept;

    static constexpr int numPrograms = velmorafx::programCount;
    // The plain values program `index` leaves in the parameters, with the return mode as given,
    // without touching the live ones; the defaults for an index outside the programs.
    std::array<float, velmorafx::param::count> programValues (int index, bool keepReturn) const;
    // Writes filter preset k (0 … 5) and hands the filter to its current controls; other k do nothing.
    void setFilterPreset (int k);

    // What the user starts from and sets up in one step; each writes its parameters in gestures of
    // their own and names the preset. INIT: every default, all six modules on, the Parallel routing.
    void initialise();
    // INIT with the serial chain, the delays, reverb and doubler as inserts at low amounts, full wet.
    void seriesSetup();
    // A cable edit, written as the patch parameters ("Custom Patch"); clearing leaves no cable ("Empty Patch").
    void commitPatch (const velmorafx::Patch& edited);
    void clearPatching();

    // A doubler character (`doubleMode`) with the voice times it brings.
    void selectDoublerCharacter (int character);
    // A plain value for a filter edge (`filterHP` or `filterLP`) kept a ratio apart from the other edge,
    // in whole hertz; any other parameter's value comes back as it is.
    float filterEdgeInPair (velmorafx::param::Index edge, float plainValue) const;
    // A current-generation control was taken hold of: its delay, or the filter, now follows its current
    // controls. Parameters outside the current delay and filter controls change nothing.
    void markCurrentGeneration (velmorafx::param::Index index);
    // The user's reset of one parameter: its default, exactly, as a host change in its own gesture,
    // and the control counts as taken hold of (as markCurrentGeneration), also where it already stood
    // at its default.
    void resetToDefault (velmorafx::param::Index index);

    // The name the preset display shows: a program's, a preset file's, or what a setup or cable edit
    // made of it. Message thread and host threads; `presetNameChanges` counts its changes.
    juce::String presetName() const;
    int presetNameChanges() const noexcept { return nameChanges.load (std::memory_order_relaxed); }
    // The name with the parameters it was chosen with and the browser entry chosen; whether the
    // parameters now differ from those it was chosen with.
    velmorafx::PresetOrigin presetOrigin() const;
    bool presetModified() const;
    // Preset files: the state written to or read from `file`, which then names the preset. A preset
    // that cannot be written, read or used changes nothing; the result is then the one-line reason.
    juce::String savePreset (const juce::File& file);
    juce::String loadPreset (const juce::File& file);

    // The user's edits in the editor, kept with the processor so that they outlive the editor window.
    // An edit scope spans one user action (a press to its release, a key, a menu choice); the setting
    // before and after it makes one step when they differ. Scopes nest: only the outermost makes a
    // step. A scope with a merge key joins a step just made with the same key (a run of wheel turns).
    // Undo and redo write the step's parameters back with host gestures. What the host writes outside
    // the editor's scopes is not recorded, and a state the host restores clears the history.
    // Message thread; costs the audio thread nothing.
    class EditScope
    {
    public:
        explicit EditScope (VelmoraFXProcessor& processor, int mergeKey = 0);
        ~EditScope();

    private:
        VelmoraFXProcessor& fx;
        JUCE_DECLARE_NON_COPYABLE (EditScope)
    };
    bool undo();
    bool redo();
    size_t undoableSteps() const;
    size_t redoableSteps() const;

    // A/B compare: the current setting is slot 0 (A) or 1 (B); selecting the other slot switches the
    // whole setting, with its name, to what that slot holds, and keeps the one left in the slot left.
    // Copying makes both slots hold slot `from`'s setting. Each is one step of the history (a copy
    // between slots that already hold the same is none). A new processor's slots are equal, and so
    // are they after the host restores a state; the saved state holds the current setting only.
    int compareSlot() const;
    void selectSlot (int slot);
    void copySlot (int from);

    // The whole setting as it stands.
    velmorafx::Setting currentSetting() const;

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
    // Every parameter at its default, the host told of each change without gestures, as a program
    // change and INIT start.
    void resetEveryParameter();
    // The patch parameters holding `custom` as custom cables.
    void writePatch (const velmorafx::Patch& custom);
    // Names the setting as it stands now: a browser entry chosen (a program or a preset file), or a
    // setting an action made, which keeps the entry chosen before it unless `clearsEntry`.
    void nameProgram (int index);
    void namePresetFile (const juce::File& file);
    void namePreset (const juce::String& name, bool clearsEntry = false);
    void setOrigin (velmorafx::PresetOrigin newOrigin);
    // Replaces the setting with the state's; false when the state is not one to use.
    bool restoreState (const void* data, int sizeInBytes);

    void beginEdit (int mergeKey);
    void endEdit();
    velmorafx::EditState editState() const;
    // Writes `target`'s parameters that differ from `from`'s, in gestures, then its flags and name.
    void applySetting (const velmorafx::NamedSetting& target, const velmorafx::Setting& from);
    void applyStep (const velmorafx::EditState& target, const velmorafx::EditState& from);
    // The newest step undone (back) or the newest undone step made again.
    bool replay (bool back);
    struct LiveProgramTarget;

    juce::AudioProcessorValueTreeState state;
    std::array<std::atomic<float>*, velmorafx::param::count> raw {};
    std::atomic<int> currentProgram { 0 };
    std::atomic<float> preparedRate { 48000.0f }; // for the tail-length report on any thread
    velmorafx::Engine engine;
    velmorafx::LineGrowth lineGrowth { engine };

    EditorSize windowSize;

    juce::CriticalSection nameLock;
    velmorafx::PresetOrigin origin;
    std::atomic<int> nameChanges { 0 };

    juce::CriticalSection editLock;
    velmorafx::EditHistory history;
    int editDepth = 0, editMergeKey = 0;
    velmorafx::EditState editStart;
    int slot = 0;
    std::shared_ptr<const velmorafx::NamedSetting> otherSlot; // what the slot not in use holds

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraFXProcessor)
};
