#pragma once

#include "Options.h"
#include "Processor.h"

// The --program, --preset and --set options of a command, kept in the order given. Programs and presets
// are applied first, in their own order, then every assignment.
class SettingOptions
{
public:
    // The three options, for a command's table.
    static const std::vector<OptionSpec>& specs();

    explicit SettingOptions (const ParsedOptions& parsed);

    // Returns an empty string on success, otherwise a one-line description of what was wrong. A
    // problem with the words given is a usage error (`usageError` true); one with a file is not.
    juce::String applyTo (VelmoraFXProcessor& processor, bool& usageError) const;

    // The parameter ids the assignments set, in order.
    juce::StringArray assignedIds() const;

private:
    std::vector<std::pair<juce::String, juce::String>> sources; // "--program" or "--preset", and its value
    juce::StringArray assignments;
};

// `velmorafx state save OUTPUT [options]` and `velmorafx state show FILE|NAME`. Return the exit code.
int runStateSave (const ParsedOptions& parsed);
int runStateShow (const ParsedOptions& parsed);
