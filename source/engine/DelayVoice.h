#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace velmorafx
{
// The colouring chain inside a delay's feedback loop: equaliser biquads, a soft saturation and a
// low-pass (four-fold for the long voicing). Both channels share coefficients and keep their own states.
class DelayVoice
{
public:
    static constexpr int maxSections = 7;

    // One transposed direct form II biquad, coefficients normalised by a0.
    struct Section
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
        float z1 = 0.0f, z2 = 0.0f;

        float process (float x) noexcept
        {
            const float y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };

    // Per block. Recomputes only when something changed; a new voicing or sample rate also clears
    // the states (the old ones belong to another filter), a new tone keeps them so tone moves are
    // click-free. Voicing 0 is the plain loop and leaves the chain as it was.
    void setup (int flavour, float sampleRate, float tone) noexcept;
    void clear() noexcept;

    float process (float x, int channel) noexcept
    {
        auto& s = sections[(std::size_t) channel];
        float y = s[2].process (s[1].process (s[0].process (x)));
        // s / √(s² + 1) / drive with s = y × drive, written with one division: unity gain for
        // small signals, bounded at 1 ÷ drive for large ones.
        const float driven = y * drive;
        y = y / std::sqrt (driven * driven + 1.0f);
        for (int k = 3; k < count; ++k)
            y = s[(std::size_t) k].process (y);
        return y;
    }

    float outputGain() const noexcept { return gain; }
    float driveAmount() const noexcept { return drive; }
    int sectionCount() const noexcept { return count; }
    const Section& section (int channel, int index) const noexcept
    {
        return sections[(std::size_t) channel][(std::size_t) index];
    }

private:
    std::array<std::array<Section, maxSections>, 2> sections {};
    int voicing = -1;
    float rate = 0.0f;
    float tone = -1.0f;
    float gain = 1.0f;
    float drive = 1.0f;
    int count = 4;
};
} // namespace velmorafx
