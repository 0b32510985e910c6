#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "Stereo.h"

namespace velmorafx
{
// The colouring chain inside a delay's feedback loop: equaliser biquads, a soft saturation and a
// low-pass (four-fold for the long voicing). Both channels share coefficients and keep their own states.
class DelayVoice
{
public:
    static constexpr int maxSections = 7;
    // The left and right channel as one two-lane vector.
    using Pair = float __attribute__ ((vector_size (8)));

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

        // Both channels at once, lane by lane the same operations as above.
        Pair process (Pair x) noexcept
        {
            Pair s1, s2;
            std::memcpy (&s1, z1.data(), sizeof s1);
            std::memcpy (&s2, z2.data(), sizeof s2);
            const Pair y = b0 * x + s1;
            s1 = b1 * x - a1 * y + s2;
            s2 = b2 * x - a2 * y;
            std::memcpy (z1.data(), &s1, sizeof s1);
            std::memcpy (z2.data(), &s2, sizeof s2);
            return y;
        }

        // n stereo samples, interleaved, in place: as above sample by sample, the states kept in
        // registers for the whole run.
        void process (float* x, int n) noexcept
        {
            Pair s1, s2;
            std::memcpy (&s1, z1.data(), sizeof s1);
            std::memcpy (&s2, z2.data(), sizeof s2);
            for (int i = 0; i < n; ++i)
            {
                Pair in;
                std::memcpy (&in, x + 2 * i, sizeof in);
                const Pair y = b0 * in + s1;
                s1 = b1 * in - a1 * y + s2;
                s2 = b2 * in - a2 * y;
                std::memcpy (x + 2 * i, &y, sizeof y);
            }
            std::memcpy (z1.data(), &s1, sizeof s1);
            std::memcpy (z2.data(), &s2, sizeof s2);
        }
    };

    // Per block. Recomputes only when something changed; a new voicing or sample rate also clears
    // the states (the old ones belong to another filter), a new tone keeps them so tone moves are
    // click-free. Voicing 0 is the plain loop and leaves the chain as it was.
    void setup (int flavour, float sampleRate, float tone) noexcept;
    void clear() noexcept;

    // One sample through channel 0 or 1: three equaliser sections, the saturation, then the
    // low-pass sections.
    float process (float x, int channel) noexcept
    {
        for (std::size_t k = 0; k < 3; ++k)
            x = sections[k].process (x, channel);
        x = saturated (x);
        for (std::size_t k = 3; k < (std::size_t) count; ++k)
            x = sections[k].process (x, channel);
        return x;
    }

    // One sample through both channels, the sections running both as one vector.
    Stereo process (Stereo x) noexcept
    {
        Pair v { x.left, x.right };
        for (std::size_t k = 0; k < 3; ++k)
            v = sections[k].process (v);
        v = Pair { saturated (v[0]), saturated (v[1]) };
        for (std::size_t k = 3; k < (std::size_t) count; ++k)
            v = sections[k].process (v);
        return { v[0], v[1] };
    }

    // n stereo samples, interleaved, in place: each section over the whole run in turn, which gives
    // every sample exactly what process (Stereo) would.
    void process (float* x, int n) noexcept
    {
        for (std::size_t k = 0; k < 3; ++k)
            sections[k].process (x, n);
        for (int i = 0; i < 2 * n; ++i)
            x[i] = saturated (x[i]);
        for (std::size_t k = 3; k < (std::size_t) count; ++k)
            sections[k].process (x, n);
    }

    float outputGain() const noexcept { return gain; }
    float driveAmount() const noexcept { return drive; }
    int sectionCount() const noexcept { return count; }
    const Section& section (int index) const noexcept { return sections[(std::size_t) index]; }

private:
    // s / √(s² + 1) / drive with s = x × drive, written with one division: unity gain for small
    // signals, bounded at 1 ÷ drive for large ones.
    float saturated (float x) const noexcept
    {
        const float driven = x * drive;
        return x / std::sqrt (driven * driven + 1.0f);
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
