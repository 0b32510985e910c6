#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "Stereo.h"

namespace velmorafx
{
// The colouring chain inside a delay's feedback loop: equaliser biquads, a soft saturation and a
// low-pass (four-fold for the long voicing). Both channels share coefficients and keep their own states.
class DelayVoice
{
public:
    static constexpr int maxSections = 7;

    // One transposed direct form II biquad, coefficients normalised by a0. Both channels share the
    // coefficients, so each section keeps the two channels' states side by side.
    struct Section
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        std::array<float, 2> z1 {}, z2 {};

        float process (float x, int channel) noexcept
        {
            const auto c = (std::size_t) channel;
            const float y = b0 * x + z1[c];
            z1[c] = b1 * x - a1 * y + z2[c];
            z2[c] = b2 * x - a2 * y;
            return y;
        }
    };

    // Per block. Recomputes only when something changed; a new voicing or sample rate also clears
    // the states (the old ones belong to another filter), a new tone keeps them so tone moves are
    // click-free. Voicing 0 is the plain loop and leaves the chain as it was.
    void setup (int flavour, float sampleRate, float tone) noexcept;
    void clear() noexcept;

    // One sample through channel 0 or 1.
    float process (float x, int channel) noexcept
    {
        run (&x, channel, 1);
        return x;
    }

    // One sample through both channels; cheaper than two single-channel calls.
    Stereo process (Stereo x) noexcept
    {
        float pair[2] = { x.left, x.right };
        run (pair, 0, 2);
        return { pair[0], pair[1] };
    }

    float outputGain() const noexcept { return gain; }
    float driveAmount() const noexcept { return drive; }
    int sectionCount() const noexcept { return count; }
    const Section& section (int index) const noexcept { return sections[(std::size_t) index]; }

private:
    // Channels `first` … `first + n − 1`, held in x[0 … n − 1], through the chain: three equaliser
    // sections, the saturation, then the low-pass sections.
    void run (float* x, int first, int n) noexcept
    {
        for (std::size_t k = 0; k < 3; ++k)
            for (int c = 0; c < n; ++c)
                x[c] = sections[k].process (x[c], first + c);
        for (int c = 0; c < n; ++c)
        {
            // s / √(s² + 1) / drive with s = x × drive, written with one division: unity gain for
            // small signals, bounded at 1 ÷ drive for large ones.
            const float driven = x[c] * drive;
            x[c] = x[c] / std::sqrt (driven * driven + 1.0f);
        }
        for (std::size_t k = 3; k < (std::size_t) count; ++k)
            for (int c = 0; c < n; ++c)
                x[c] = sections[k].process (x[c], first + c);
    }

    std::array<Section, maxSections> sections {};
    int voicing = -1;
    float rate = 0.0f;
    float tone = -1.0f;
    float gain = 1.0f;
    float drive = 1.0f;
    int count = 4;
};
} // namespace velmorafx
