#include "Progress.h"

#include <iostream>

Progress::Progress (bool show, double sampleRate)
    : shown (show), rate (sampleRate), started (juce::Time::getMillisecondCounter()), lastShown (started)
{
}

Progress::~Progress()
{
    if (drawn)
        std::cerr << "\r\033[K" << std::flush;
}

void Progress::update (juce::int64 done, juce::int64 most)
{
    // Drawn at once, so that even a short render shows it was seen to, then four times a second.
    const auto now = juce::Time::getMillisecondCounter();
    if (! shown || most <= 0 || (drawn && now - lastShown < 250))
        return;
    lastShown = now;
    drawn = true;
    const double elapsed = std::max (0.001, (now - started) / 1000.0);
    std::cerr << "\rrendering " << juce::String ((int) (100 * done / most)).paddedLeft (' ', 3) << "%  "
              << juce::String ((double) done / rate / elapsed, 1) << "x real time\033[K" << std::flush;
}
