#include "Processor.h"

#include "PresetFiles.h"

juce::String VelmoraFXProcessor::presetName() const
{
    const juce::ScopedLock lock (nameLock);
    return origin.name;
}

velmorafx::PresetOrigin VelmoraFXProcessor::presetOrigin() const
{
    const juce::ScopedLock lock (nameLock);
    return origin;
}

bool VelmoraFXProcessor::presetModified() const
{
    // Bypassing a program to hear it against the dry signal leaves the program as it was.
    const auto chosen = presetOrigin().chosen;
    for (int i = 0; i < velmorafx::param::count; ++i)
        if (i != velmorafx::param::bypass && value ((velmorafx::param::Index) i) != chosen[(size_t) i])
            return true;
    return false;
}

void VelmoraFXProcessor::setOrigin (velmorafx::PresetOrigin newOrigin)
{
    {
        const juce::ScopedLock lock (nameLock);
        origin = std::move (newOrigin);
    }
    nameChanges.fetch_add (1, std::memory_order_relaxed);
}

void VelmoraFXProcessor::nameProgram (int index)
{
    setOrigin ({ getProgramName (index), currentSetting().values, index, {} });
}

void VelmoraFXProcessor::namePresetFile (const juce::File& file)
{
    setOrigin ({ file.getFileNameWithoutExtension(), currentSetting().values, -1, file });
}

void VelmoraFXProcessor::namePreset (const juce::String& newName, bool clearsEntry)
{
    auto named = presetOrigin();
    named.name = newName;
    named.chosen = currentSetting().values;
    if (clearsEntry)
    {
        named.program = -1;
        named.file = juce::File();
    }
    setOrigin (std::move (named));
}

juce::String VelmoraFXProcessor::savePreset (const juce::File& file)
{
    const auto target = file.withFileExtension (velmorafx::presets::extension);
    juce::MemoryBlock bytes;
    getStateInformation (bytes);
    // An empty state would make an empty preset of an older, good one: leave the file alone.
    const auto problem = bytes.isEmpty() ? "the plug-in gave no state to save" : velmorafx::presets::write (target, bytes);
    if (problem.isEmpty())
        namePresetFile (target);
    return problem;
}

// The processor ignores a state it cannot use without a word, as a host expects; the same decoder
// runs first here so that the user learns why and nothing is loaded half-way. Unlike a host's
// restore, the user's own load is an edit like any other and keeps the history.
juce::String VelmoraFXProcessor::loadPreset (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::String problem;
    if (! velmorafx::presets::read (file, parameters(), bytes, problem))
        return problem;
    restoreState (bytes.getData(), (int) bytes.getSize());
    namePresetFile (file);
    return {};
}
