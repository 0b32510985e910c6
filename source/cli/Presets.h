#pragma once

#include "Processor.h"

// The --program, --preset and --set options of a command, kept in the order given. Programs and presets
// are applied first, in their own order, then every assignment.
class SettingOptions
{
public:
    // Takes `option` with its `value` if it is one of the three; false for any other option.
    bool take (const juce::String& option, const juce::String& value);

    // Returns an empty string on success, otherwise a one-line description of what was wrong.
    juce::String applyTo (VelmoraFXProcessor& processor) const;

private:
    juce::StringArray sources; // alternately "--program" or "--preset" and its value
    juce::StringArray assignments;
};

// `velmorafx programs`: one line per built-in program, index and name.
int listPrograms();

// `velmorafx presets`: the user's preset files, one line each, name and path.
int listUserPresets();

// `velmorafx state save OUT [options]` and `velmorafx state show FILE`. Returns an empty string on
// success, otherwise a one-line description of what was wrong.
juce::String stateCommand (const juce::StringArray& args);
