#include "LegacyFilter.h"

#include <cmath>

#include "Smoothing.h"

namespace velmorafx
{
void LegacyFilter::update (int newMode, float frequency, float shape, float sampleRate) noexcept
{
    mode = limited (newMode, 0, 2);
    const float s = limited (shape, -1.0f, 1.0f);

    // The band spans frequency ÷ u … frequency × u; "Telephone" stays narrower at every shape.
    const float a = mode == telephone ? 0.65f : 2.0f;
    const float b = mode == telephone ? 1.15f : 1.5f;
    const float u = std::sqrt ((s + 1.0f) * a + b);

    c1 = onePole (mode == tone ? frequency : frequency / u, sampleRate);
    c2 = onePole (std::min (frequency * u, 18000.0f), sampleRate);
    tilt = 0.8f * s;
    gain = mode == telephone ? 2.0f : 1.7f;
}

void LegacyFilter::reset() noexcept { states = {}; }

Stereo LegacyFilter::process (Stereo input) noexcept
{
    auto run = [this] (float x, std::array<float, 2>& s) {
        float& l1 = s[0];
        l1 += (x - l1) * c1;
        if (mode == tone)
            return x + tilt * (x - 2.0f * l1); // 1 − tilt in the bass, 1 + tilt in the treble

        float& l2 = s[1];
        l2 += ((x - l1) - l2) * c2;
        return gain * l2;
    };
    return { run (input.left, states[0]), run (input.right, states[1]) };
}
} // namespace velmorafx
