/*
 * Prints the host's messages under one process-wide quiet flag: warn and say obey it, while fail
 * ignores it, so errors still appear.
 */
#include "Messages.h"

#include <iostream>

namespace messages
{
namespace
{
bool silenced = false;
}

int fail (const juce::String& message, int code)
{
    std::cerr << "velmorafx: " << message << std::endl;
    return code;
}

void warn (const juce::String& message)
{
    if (! silenced)
        std::cerr << "velmorafx: warning: " << message << std::endl;
}

void say (const juce::String& message)
{
    if (! silenced)
        std::cout << message << std::endl;
}

void setQuiet (bool quiet) { silenced = quiet; }
bool quiet() { return silenced; }
} // namespace messages
