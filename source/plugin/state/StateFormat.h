#pragma once

#include <memory>
#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>

// Saved-state bytes, the one format of host projects and preset files: the magic "VC2!", the length L
// of the XML text as a little-endian 32-bit integer, the single-line XML document, a zero byte.
namespace velmorafx::state
{
constexpr int currentSchema = 2;

// The XML document inside saved-state bytes, or nullptr (with a one-line reason in `problem`, if given)
// when the bytes do not carry one.
std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes, juce::String* problem = nullptr);

// A saved state that passed every check, converted to the current parameter generation.
struct Decoded
{
    juce::ValueTree tree; // replaces the live parameter tree as it stands
    int storedSchema = currentSchema;
    int program = 0; // already limited to the built-in programs
    bool delay1Modern = true, delay2Modern = true, filterModern = true;
};

// Checks saved-state bytes against the parameters they are meant for and converts them. A state that
// fails any check gives nothing (with a one-line reason in `problem`, if given): it must not be applied
// at all.
std::optional<Decoded> decode (const void* data, int sizeInBytes, const juce::AudioProcessorValueTreeState& parameters,
                               juce::String* problem = nullptr);

// Replaces the content of `destData` with `root` written as saved-state bytes.
void encode (const juce::ValueTree& root, juce::MemoryBlock& destData);
} // namespace velmorafx::state
