#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmorafx
{
// The nearest whole read distance to `samples`, limited to 1 … ringSize − 1 (a non-number reads 1 back).
inline int ringDistance (float samples, int ringSize) noexcept
{
    const float longest = (float) std::max (1, ringSize - 1);
    return (int) std::lround (std::min (longest, std::max (1.0f, samples)));
}

// N rings that are all written once per sample, kept in one block with their write indices side
// by side, so the index arithmetic of all rings compiles to vector code and only the loads and
// stores themselves stay scalar.
template <std::size_t N>
class RingBank
{
public:
    RingBank() { resize (filled (minimumSize)); }

    // Allocates and zero-fills; call only while not processing.
    void resize (const std::array<int, N>& sizes)
    {
        std::size_t total = 0;
        for (std::size_t k = 0; k < N; ++k)
        {
            length[k] = std::max (sizes[k], minimumSize);
            base[k] = (std::int32_t) total;
            total += (std::size_t) length[k];
            end[k] = (std::int32_t) total;
            interpolationLimit[k] = (float) (length[k] - 2);
        }
        samples.assign (total, 0.0f);
        position = base;
    }

    void clear() noexcept
    {
        std::fill (samples.begin(), samples.end(), 0.0f);
        position = base;
    }

    int size (std::size_t k) const noexcept { return length[k]; }

    // out[k] = the sample ring k received delay[k] writes ago; every delay must lie in 1 … size − 1.
    void read (const std::array<int, N>& delay, std::array<float, N>& out) const noexcept
    {
        std::array<std::int32_t, N> at;
        for (std::size_t k = 0; k < N; ++k)
        {
            std::int32_t i = position[k] - delay[k];
            i += length[k] & -(std::int32_t) (i < base[k]); // branch-free, so the loop vectorises
            at[k] = i;
        }
        for (std::size_t k = 0; k < N; ++k)
            out[k] = samples[(std::uint32_t) at[k]];
    }

    // Linearly interpolated reads, each delay limited to 1 … size − 2 of its ring.
    void readInterpolated (const std::array<float, N>& delay, std::array<float, N>& out) const noexcept
    {
        std::array<std::int32_t, N> newer, older;
        std::array<float, N> frac;
        for (std::size_t k = 0; k < N; ++k)
        {
            const float d = std::min (std::max (delay[k], 1.0f), interpolationLimit[k]);
            const std::int32_t whole = (std::int32_t) d;
            frac[k] = d - (float) whole;
            std::int32_t i = position[k] - whole;
            i += length[k] & -(std::int32_t) (i < base[k]);
            std::int32_t j = i - 1;
            j += length[k] & -(std::int32_t) (j < base[k]);
            newer[k] = i;
            older[k] = j;
        }
        // The loads stay scalar; gathering them first lets the blend run as vector code.
        std::array<float, N> a, b;
        for (std::size_t k = 0; k < N; ++k)
        {
            a[k] = samples[(std::uint32_t) newer[k]];
            b[k] = samples[(std::uint32_t) older[k]];
        }
        for (std::size_t k = 0; k < N; ++k)
            out[k] = a[k] + (b[k] - a[k]) * frac[k];
    }

    // One sample into every ring; all write indices advance.
    void write (const std::array<float, N>& in) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            samples[(std::uint32_t) position[k]] = in[k];
        for (std::size_t k = 0; k < N; ++k)
        {
            const std::int32_t next = position[k] + 1;
            position[k] = next - (length[k] & -(std::int32_t) (next >= end[k]));
        }
    }

private:
    // Room for an interpolated read before the first resize.
    static constexpr int minimumSize = 3;

    static std::array<int, N> filled (int value)
    {
        std::array<int, N> a;
        a.fill (value);
        return a;
    }

    std::vector<float> samples;
    std::array<std::int32_t, N> base {}; // first sample of each ring in `samples`
    std::array<std::int32_t, N> end {};  // one past its last
    std::array<std::int32_t, N> length {};
    std::array<std::int32_t, N> position {}; // where each ring's next sample goes, in `samples`
    std::array<float, N> interpolationLimit {};
};
} // namespace velmorafx
