#pragma once

#include "Settings.h"
#include "Stereo.h"

namespace velmorafx
{
// The sixteen-line feedback-delay-network reverb with its three environments.
class Reverb
{
public:
    // Sizes every line for `sampleRate`, clears them and restarts the modulation oscillators. Allocates.
    void prepare (float sampleRate);
    // Clears the signal memory; the modulation oscillators keep turning where they were.
    void reset() noexcept;

    // Per block: limits verbMode, writes the environment's decay scales and crossovers into
    // `settings`, and recomputes every length, gain and coefficient.
    void update (Settings& settings) noexcept;

    Stereo process (Stereo input) noexcept;

private:
    float sampleRate = 48000.0f;
};
} // namespace velmorafx
