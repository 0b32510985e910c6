#pragma once

#include "Settings.h"
#include "Stereo.h"

namespace velmorafx
{
// Module 3: the resonant edge filter, or the older tone/band-pass characters.
class Filter
{
public:
    // Sets the sample rate, forgets cached coefficients and clears all state.
    void prepare (float sampleRate);
    void reset() noexcept;

    // Per block, after the engine's update: legacy coefficients, and the edge filter's smoothing
    // and configuration when it is in use (`running`: switched on and reachable in the routing).
    void update (const Settings& settings, bool running, int numSamples) noexcept;

    Stereo process (Stereo input) noexcept;

private:
    float sampleRate = 48000.0f;
};
} // namespace velmorafx
