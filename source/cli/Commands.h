#pragma once

#include "Options.h"

// The commands of the host, each with its synopsis, its options and the help built from them.
struct Command
{
    const char* name; // "render", "state save"
    const char* synopsis; // the words after the name, "[INPUT] OUTPUT [options]"
    const char* summary; // one line, for the list of commands
    const char* details; // what it does, for its own help
    std::vector<OptionSpec> options;
    int (*run) (const ParsedOptions&);
};

const std::vector<Command>& commands();

// The command named by the first words of `args` ("render", or "state" and "save"), with the number
// of words its name took; nothing when there is none.
const Command* findCommand (const juce::StringArray& args, int& nameWords);

// The help of the whole host, and of one command.
juce::String overallHelp();
juce::String helpFor (const Command& command);

// The version, from the build.
juce::String versionText();
