/*
 * Turns an output file's name and the text of --bits into a container, a bit depth and an
 * integer-or-float choice, and words that choice for messages. The extension is settled first
 * because the default depth hangs on it. `format` is filled in along the way, so it holds a usable
 * result only when the returned text is empty.
 */
#include "OutputFormat.h"

juce::String OutputFormat::describe() const
{
    // Indexed by the enum's value, so the order must match Container: wav, flac, aiff.
    const char* names[] = { "WAV", "FLAC", "AIFF" };
    return juce::String (bits) + "-bit " + (floatingPoint ? "float " : "") + names[(int) container];
}

juce::String outputFormatFor (const juce::File& file, const juce::String& bits, OutputFormat& format)
{
    const auto extension = file.getFileExtension().toLowerCase();
    if (extension == ".wav" || extension == ".wave")
        format.container = OutputFormat::Container::wav;
    else if (extension == ".flac")
        format.container = OutputFormat::Container::flac;
    else if (extension == ".aif" || extension == ".aiff")
        format.container = OutputFormat::Container::aiff;
    else
        return "cannot write " + (extension.isEmpty() ? juce::String ("a file without an extension") : extension + " files") + " ("
               + file.getFileName() + "); the output's name must end in .wav, .flac, .aif or .aiff";

    const bool wav = format.container == OutputFormat::Container::wav;
    const auto depth = bits.isEmpty() ? juce::String (wav ? "float" : "24") : bits;
    format.floatingPoint = depth == "float";
    // Text that is not a number becomes 0 here; the check on `depth` below refuses it, along with
    // depths such as "8".
    format.bits = format.floatingPoint ? 32 : depth.getIntValue();
    const bool known = format.floatingPoint || depth == "16" || depth == "24" || depth == "32";
    if (! known)
        return "--bits must be 16, 24, 32 or float, got \"" + depth + "\"";
    if (! wav && (format.floatingPoint || format.bits == 32))
        return juce::String (format.container == OutputFormat::Container::flac ? "FLAC" : "AIFF")
               + " is written at 16 or 24 bits, not " + depth + " (" + file.getFileName() + ")";
    return {};
}
