#pragma once

#include <vector>

#include <juce_core/juce_core.h>

// The command line of one command: its options as declared, the words it was given, and what they mean.
// Every command reads its words through `parseOptions`, so all of them treat options alike: an option
// takes its value from the next word, a word that looks like an option is never taken as a file name
// or as a value, and "--" ends the options.
struct OptionSpec
{
    const char* name;    // "--bpm"
    const char* alias;   // "-y", or nullptr
    const char* value;   // what the value is called in the help, "BPM"; nullptr for a switch
    const char* help;    // one line: what it does and its default
    bool repeatable = false;
};

struct ParsedOptions
{
    juce::StringArray words; // the words that are not options (file names), in order
    std::vector<std::pair<juce::String, juce::String>> given; // option name (never the alias) and value

    bool has (const char* name) const;
    // The last value given for `name`, or `fallback`.
    juce::String value (const char* name, const juce::String& fallback = {}) const;
};

// Reads `args` against `specs`; "--help" and "-h" are always accepted. Returns the one-line reason
// when a word is not an option of the command or an option lacks its value.
juce::String parseOptions (const juce::StringArray& args, const std::vector<OptionSpec>& specs, ParsedOptions& parsed);

// The options' lines of a command's help: each option with its value's name and its one line.
juce::String describeOptions (const std::vector<OptionSpec>& specs);

// The file a word of the command line names: a path, relative to the working directory.
juce::File fileArgument (const juce::String& path);
