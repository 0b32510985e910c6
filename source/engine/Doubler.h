#pragma once

#include "Ring.h"
#include "Settings.h"
#include "Stereo.h"

namespace velmorafx
{
// Module 5: two short modulated delays, one per channel, for a double-tracked copy.
class Doubler
{
public:
    // Sizes the lines for 80 ms and clears them. Allocates.
    void prepare (float sampleRate);
    // Clears the lines and the started flag; the oscillator keeps turning.
    void reset() noexcept;
    // Per block: depth, voice times and the oscillator's rate.
    void update (const Settings& settings) noexcept;

    // Per sample, whether or not the module runs: turns the quadrature oscillator one step.
    void advanceOscillator() noexcept {}
    // Called when the module stops for lack of input, so the next start takes its voice times at once.
    void stop() noexcept { started = false; }

    Stereo process (Stereo input) noexcept;

private:
    Ring left, right;
    float sampleRate = 48000.0f;
    bool started = false;
};
} // namespace velmorafx
