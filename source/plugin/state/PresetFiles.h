#pragma once

#include <functional>
#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>

#include "StateFormat.h"

// Preset files: exactly the saved-state bytes a host stores with a project, one file each, with the
// extension "velmorafx". The user's own live in one folder that the editor and the command-line
// host share.
namespace velmorafx::presets
{
constexpr const char* extension = ".velmorafx";
constexpr const char* pattern = "*.velmorafx";

// Marrowick/VelmoraFX/Presets in the user's application-data folder (~/.config on Linux).
juce::File folder();

// The preset files directly inside `dir` (not in its subfolders), ordered by full path ignoring case.
juce::Array<juce::File> list (const juce::File& dir);

// The preset in `dir` whose name (without the extension) is `name`, ignoring case; none when absent.
std::optional<juce::File> named (const juce::File& dir, const juce::String& name);

// Reads a preset file whole and checks it against `parameters` without applying it. On failure
// gives nothing and a one-line reason that names the file.
std::optional<state::Decoded> read (const juce::File& file, const juce::AudioProcessorValueTreeState& parameters,
                                    juce::MemoryBlock& bytes, juce::String& problem);

// How the bytes go into the file's stream; false when the stream took them not all. Tests stand in a
// write that fails part-way, as a full disk would.
using StreamWrite = std::function<bool (juce::OutputStream&, const juce::MemoryBlock&)>;
bool writeWhole (juce::OutputStream& stream, const juce::MemoryBlock& bytes);

// Writes `bytes` through a temporary file beside `target`, then renames it over the target, so a
// failed write leaves an older file as it was. Returns the reason on failure, else nothing.
juce::String write (const juce::File& target, const juce::MemoryBlock& bytes, const StreamWrite& put = writeWhole);
} // namespace velmorafx::presets
