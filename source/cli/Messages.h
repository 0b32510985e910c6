#pragma once

#include <juce_core/juce_core.h>

// What the host says and how it ends: results on stdout, everything else on stderr, one line each.
namespace messages
{
// The exit codes, as the help and the README list them.
enum Exit : int
{
    success = 0,
    failure = 1, // processing or a file: unreadable, unwritable, exists, ...
    usage = 2    // the command line itself: an unknown command or option, a bad value
};

// Prints "velmorafx: MESSAGE" on stderr and returns `code`.
int fail (const juce::String& message, int code);

// "velmorafx: warning: MESSAGE" on stderr, unless --quiet.
void warn (const juce::String& message);

// A result line ("wrote ...") on stdout, unless --quiet.
void say (const juce::String& message);

void setQuiet (bool quiet);
bool quiet();
} // namespace messages
