#pragma once

// Steady sine responses of the engine's non-linear stages, for measuring their aliasing.

#include <cmath>
#include <vector>

#include "EngineHarness.h"
#include "../support/ToneResponse.h"

namespace velmorafx::test
{
// `seconds` of a sine of f0 Hz at `amplitude`, in both channels, through a prepared engine with
// `settings` and `patch`; returns the left output from `from` seconds on, `length` seconds long.
inline std::vector<float> sineResponse (const Settings& settings, const Patch& patch, double f0, float rate,
                                        double seconds, double from, double length, float amplitude = 0.5f)
{
    Engine engine;
    engine.requestPatch (patch);
    engine.prepare (rate, settings);
    const auto total = (std::size_t) (seconds * rate);
    std::vector<float> left (total), right (total);
    for (std::size_t i = 0; i < total; ++i)
        left[i] = right[i] = amplitude * (float) std::sin (2.0 * M_PI * f0 * (double) i / rate);
    run (engine, left, right, settings);
    const auto start = (std::ptrdiff_t) (from * rate);
    return { left.begin() + start, left.begin() + start + (std::ptrdiff_t) (length * rate) };
}

// The distortion alone at full amount, fully wet ("Distortion > Reverb" with the reverb off in
// insert use): a 2 s sine of amplitude 0.5, the half second to 1.5 s.
inline std::vector<float> distortedSine (int character, float drive, double f0, float rate = 48000.0f)
{
    Settings s = soloSnapshot (distortionPort);
    s.insert[reverbPort] = true;
    s.driveMode = character;
    s.drive = drive;
    const Patch patch = patchOf ({ { inputPort, distortionPort }, { distortionPort, reverbPort }, { reverbPort, outputPort } });
    return sineResponse (s, patch, f0, rate, 2.0, 0.5, 1.0);
}

// The distortion's small-signal gain at f Hz relative to 1 kHz, in dB: "Warm" at drive 0 (nearly
// straight at -40 dBFS), alone and fully wet as above, half a second of each tone, its last quarter.
inline double distortionResponseDb (double f, float rate)
{
    Settings s = soloSnapshot (distortionPort);
    s.insert[reverbPort] = true;
    s.driveMode = 0;
    s.drive = 0.0f;
    const Patch patch = patchOf ({ { inputPort, distortionPort }, { distortionPort, reverbPort }, { reverbPort, outputPort } });
    auto gain = [&] (double hz) { return toneAmplitude (sineResponse (s, patch, hz, rate, 0.5, 0.25, 0.25, 0.01f), hz, rate); };
    return 20.0 * std::log10 (gain (f) / gain (1000.0));
}

// Delay 1's first repeat at full feedback in free time (2 s): a sine of amplitude 0.5 from the start,
// the repeat's half second to 1.5 s. It has been through the voicing's saturation once.
inline std::vector<float> delayedSine (int voicing, float tone, double f0, float rate = 48000.0f)
{
    Settings s = soloSnapshot (delay1Port);
    s.delay1.flavor = voicing;
    s.delay1.mode = 0;
    s.delay1.ms = 2000.0f;
    s.delay1.feedback = 0.75f;
    s.delay1.tone = tone;
    const Patch patch = patchOf ({ { inputPort, delay1Port }, { delay1Port, outputPort } });
    return sineResponse (s, patch, f0, rate, 4.0, 2.5, 1.0);
}
} // namespace velmorafx::test
