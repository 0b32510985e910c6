#include "Processor.h"

#include "PresetFiles.h"

juce::String VelmoraFXProcessor::presetName() const
{
    const juce::ScopedLock lock (nameLock);
    return name;
}

void VelmoraFXProcessor::namePreset (const juce::String& newName)
{
    {
        const juce::ScopedLock lock (nameLock);
        name = newName;
    }
    nameChanges.fetch_add (1, std::memory_order_relaxed);
}

juce::String VelmoraFXProcessor::savePreset (const juce::File& file)
{
    const auto target = file.withFileExtension (velmorafx::presets::extension);
    juce::MemoryBlock bytes;
    getStateInformation (bytes);
    // An empty state would make an empty preset of an older, good one: leave the file alone.
    const auto problem = bytes.isEmpty() ? "the plug-in gave no state to save" : velmorafx::presets::write (target, bytes);
    if (problem.isEmpty())
        namePreset (target.getFileNameWithoutExtension());
    return problem;
}

// The processor ignores a state it cannot use without a word, as a host expects; the same decoder
// runs first here so that the user learns why and nothing is loaded half-way.
juce::String VelmoraFXProcessor::loadPreset (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::String problem;
    if (! velmorafx::presets::read (file, parameters(), bytes, problem))
        return problem;
    setStateInformation (bytes.getData(), (int) bytes.getSize());
    namePreset (file.getFileNameWithoutExtension());
    return {};
}
