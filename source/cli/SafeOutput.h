#pragma once

#include <juce_core/juce_core.h>

// An output file written so that nothing is ever destroyed by accident: refused when it is one of the
// command's inputs (also through a link) or when it exists and replacing was not asked for; written
// into a temporary file beside it, which goes away on any failure and on SIGINT, SIGTERM, SIGHUP or
// SIGPIPE, and only then renamed into place.
class SafeOutput
{
public:
    // `inputs` are files the command reads; `replace` is --force.
    SafeOutput (juce::File target, juce::Array<juce::File> inputs, bool replace);
    ~SafeOutput(); // removes the temporary unless committed

    // Checks the target and creates the temporary. Returns the one-line reason on failure.
    juce::String open();
    const juce::File& temporary() const noexcept { return temp; }
    const juce::File& target() const noexcept { return file; }

    // Moves the written temporary into place. Returns the one-line reason on failure.
    juce::String commit();

    SafeOutput (const SafeOutput&) = delete;
    SafeOutput& operator= (const SafeOutput&) = delete;

private:
    juce::File file, temp;
    juce::Array<juce::File> inputs;
    bool replace;
};
