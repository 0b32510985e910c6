#pragma once

#include <algorithm>
#include <cstdint>

#include "Pass.h"
#include "Ring.h"
#include "Settings.h"
#include "Stereo.h"

namespace velmorafx
{
// Module 5: two short modulated delays, one per channel, for a double-tracked copy. A slow
// quadrature oscillator wobbles the two delay times a quarter cycle apart.
class Doubler
{
public:
    // The tail: the voices' longest time and more, 0.1 s.
    struct TailMemory
    {
    };
    static std::int64_t tailLength (const Settings&, int, float, float sampleRate, TailMemory&) noexcept
    {
        return (std::int64_t) (0.1 * (double) sampleRate);
    }

    // Sizes the lines for 80 ms and clears them. Allocates.
    void prepare (float sampleRate);
    // Clears the lines and the started flag; the oscillator keeps turning.
    void reset() noexcept;
    // Per block: depth, voice times and the oscillator's rate.
    void update (const Settings& settings) noexcept;

    // Per sample, whether or not the module runs: turns the quadrature oscillator one step.
    void advanceOscillator() noexcept
    {
        rotate();
        if (++oscCounter >= renormalisePeriod)
            renormalise();
    }

    // Called when the module stops for lack of input, so the next start takes its voice times at once.
    void stop() noexcept { started = false; }

    Stereo process (Stereo input) noexcept;
    // Samples from … to − 1 of a pass, each with its turn of the oscillator.
    void process (Signal in, Lanes& out, int from, int to) noexcept;
    // n samples in which the module does not run: the oscillator turns on.
    void turn (int n) noexcept
    {
        while (n > 0)
        {
            // Up to the next renormalisation without counting each step.
            const int steps = std::min (n, renormalisePeriod - oscCounter);
            for (int i = 0; i < steps; ++i)
                rotate();
            n -= steps;
            oscCounter += steps;
            if (oscCounter >= renormalisePeriod)
                renormalise();
        }
    }

private:
    static constexpr int renormalisePeriod = 4096;
    void start() noexcept;
    // One sample with the voice times' glide.
    Stereo voice (Stereo input) noexcept;
    void rotate() noexcept
    {
        const float x = cosStep * oscX + sinStep * oscY;
        oscY = cosStep * oscY - sinStep * oscX;
        oscX = x;
    }
    void renormalise() noexcept;

    Ring left, right;
    float sampleRate = 48000.0f;
    float samplesPerMs = 48.0f;

    // The oscillator: a unit vector starting at (0, 1), turned by a fixed angle per sample.
    float oscX = 0.0f, oscY = 1.0f;
    float sinStep = 0.0f, cosStep = 1.0f;
    float oscAngle = 0.0f; // radians per sample that sinStep and cosStep were computed for
    int oscCounter = 0;

    float depthMs = 0.0f;
    float targetLeftMs = 16.0f, targetRightMs = 21.0f;
    float leftMs = 16.0f, rightMs = 21.0f;
    bool started = false;
};
} // namespace velmorafx
