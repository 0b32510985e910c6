#pragma once

#include <juce_core/juce_core.h>

// The line on stderr that shows how far a render is, when stderr is a terminal someone watches:
// the percentage done and the speed as a multiple of real time. It goes away when the render ends.
class Progress
{
public:
    Progress (bool shown, double sampleRate);
    ~Progress(); // clears the line

    void update (juce::int64 done, juce::int64 most);

private:
    bool shown;
    double rate;
    juce::uint32 started, lastShown;
    bool drawn = false;
};
