#pragma once

// The gain of a steady tone through a linear (or nearly linear) path, for response tables: what a
// sine's amplitude becomes, measured by projecting a window of the steady output on the tone.

#include <cmath>
#include <vector>

namespace velmorafx::test
{
// The amplitude of the f Hz component of `samples` (a steady response at `sampleRate`), under a Hann
// window: leakage from other frequencies stays far below what a response table shows.
inline double toneAmplitude (const std::vector<float>& samples, double f, double sampleRate)
{
    double re = 0.0, im = 0.0, weight = 0.0;
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * M_PI * (double) i / (double) n);
        const double phase = 2.0 * M_PI * f * (double) i / sampleRate;
        re += w * samples[i] * std::cos (phase);
        im += w * samples[i] * std::sin (phase);
        weight += w;
    }
    return 2.0 * std::sqrt (re * re + im * im) / weight;
}
} // namespace velmorafx::test
