#include "Processor.h"

#include "StateFormat.h"
#include "StateKeys.h"

void VelmoraFXProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    namespace key = velmorafx::state::key;
    auto root = state.copyState();
    // The copy only refreshes values that changed since the tree was last written, so a child that a
    // restore appended for a parameter already at its default would be saved without a value, and that
    // state would not load again. Every child gets its parameter's current value here.
    for (auto child : root)
        if (const auto* plain = state.getRawParameterValue (child[key::id].toString()))
            child.setProperty (key::value, (double) plain->load(), nullptr);
    root.setProperty (key::schema, velmorafx::state::currentSchema, nullptr);
    root.setProperty (key::filterModern, filterModern.load() ? 1 : 0, nullptr);
    root.setProperty (key::delay1Modern, delay1Modern.load() ? 1 : 0, nullptr);
    root.setProperty (key::delay2Modern, delay2Modern.load() ? 1 : 0, nullptr);
    root.setProperty (key::program, currentProgram.load(), nullptr);
    velmorafx::state::encode (root, destData);
}

// The host's restore replaces the setting the user's edits led to: they can no longer be undone.
// The display names the state's program, marked modified when the state holds other values. A new
// processor holds the defaults under the first program's name, unmarked: a project saved before
// anything was chosen reopens as it was shown.
void VelmoraFXProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! restoreState (data, sizeInBytes))
        return;
    const int program = currentProgram.load();
    const auto restored = currentSetting().values;
    auto chosen = programValues (program, value (velmorafx::param::returnMode) > 0.5f);
    if (program == 0 && restored == programValues (-1, false))
        chosen = restored;
    setOrigin ({ getProgramName (program), chosen, program, {} });
    // Both A/B slots start again from the state restored, as in a new processor.
    const juce::ScopedLock lock (editLock);
    history.clear();
    slot = 0;
    editStart = editState();
    otherSlot = std::make_shared<const velmorafx::NamedSetting> (editStart.current);
}

bool VelmoraFXProcessor::restoreState (const void* data, int sizeInBytes)
{
    // Everything is checked and converted before anything changes, so a rejected state leaves no trace.
    auto decoded = velmorafx::state::decode (data, sizeInBytes, state);
    if (! decoded)
        return false;

    currentProgram.store (decoded->program);
    // The replacement moves the current delay and filter controls; that must not retire the older ones.
    restoringState.store (true);
    state.replaceState (decoded->tree);
    delay1Modern.store (decoded->delay1Modern);
    delay2Modern.store (decoded->delay2Modern);
    filterModern.store (decoded->filterModern);
    restoringState.store (false);
    // Before prepare this does nothing: prepare sizes the lines for the state restored.
    lineGrowth.grow (settings(), hostBpm.load (std::memory_order_relaxed));
    return true;
}
