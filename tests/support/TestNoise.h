#pragma once

// The test signal the engine's tests and benchmarks share.

#include <cstdint>
#include <vector>

namespace velmorafx::test
{
// Deterministic full-band noise, about −12 dBFS.
inline std::vector<float> noise (std::size_t n, std::uint32_t seed)
{
    std::vector<float> v (n);
    for (auto& x : v)
    {
        seed = seed * 1664525u + 1013904223u;
        x = ((float) (seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
    }
    return v;
}
} // namespace velmorafx::test
