#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmorafx
{
// N rings of one size that are all written once per sample. They share a write index and are
// stored as frames of N samples, so a write is one contiguous (vector) store; reads gather one
// sample per ring from its own distance.
template <std::size_t N>
class FrameRing
{
public:
    // Allocates and zero-fills; call only while not processing.
    void resize (int size)
    {
        length = std::max (size, 2);
        samples.assign ((std::size_t) length * N, 0.0f);
        index = 0;
    }

    void clear() noexcept
    {
        std::fill (samples.begin(), samples.end(), 0.0f);
        index = 0;
    }

    int size() const noexcept { return length; }

    // out[k] = the sample ring k received delay[k] writes ago; every delay must lie in 1 … size − 1.
    void read (const std::array<int, N>& delay, std::array<float, N>& out) const noexcept
    {
        std::array<std::int32_t, N> at;
        for (std::size_t k = 0; k < N; ++k)
        {
            std::int32_t frame = index - delay[k];
            frame += length & -(std::int32_t) (frame < 0); // branch-free, so the loop vectorises
            at[k] = frame * (std::int32_t) N + (std::int32_t) k;
        }
        for (std::size_t k = 0; k < N; ++k)
            out[k] = samples[(std::uint32_t) at[k]];
    }

    // One sample into every ring.
    void write (const std::array<float, N>& in) noexcept
    {
        std::copy (in.begin(), in.end(), samples.begin() + (std::ptrdiff_t) index * (std::ptrdiff_t) N);
        if (++index >= length)
            index = 0;
    }

private:
    std::vector<float> samples = std::vector<float> (2 * N, 0.0f);
    std::int32_t length = 2;
    std::int32_t index = 0;
};
} // namespace velmorafx
