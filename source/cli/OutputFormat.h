#pragma once

#include <juce_core/juce_core.h>

// What an output file is written as, chosen by its extension and --bits.
struct OutputFormat
{
    enum class Container { wav, flac, aiff };
    Container container = Container::wav;
    int bits = 32;
    bool floatingPoint = true;

    juce::String describe() const; // "32-bit float WAV"
};

// The format for `file` with the --bits text `bits` (empty: the container's default). Returns the
// one-line reason when the extension or the depth cannot be written.
juce::String outputFormatFor (const juce::File& file, const juce::String& bits, OutputFormat& format);

// What --bits takes, for the help.
constexpr const char* bitsHelp = "16, 24 or 32-bit integer, or float (32-bit); FLAC and AIFF take 16 or 24 "
                                 "(default: float for WAV, 24 for FLAC and AIFF)";
