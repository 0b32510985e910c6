#pragma once

#include <array>
#include <cstddef>

namespace velmorafx
{
// Sixteen-point fast Walsh–Hadamard transform in natural order, in place:
// x[k] becomes Σ_j (−1)^popcount(k & j) x[j].
//
// With k = 4r + c the matrix factors as H4 (over r) ⊗ H4 (over c), so the four butterfly stages
// run on the sixteen values seen as a 4 × 4 block: two stages between its rows, a transpose, the
// same two stages again, and a transpose back. Each stage is then four-wide vector arithmetic.
namespace hadamard
{
inline void rowButterflies (std::array<float, 16>& x) noexcept
{
    for (std::size_t j = 0; j < 4; ++j)
    {
        const float a = x[j], b = x[j + 8], c = x[j + 4], d = x[j + 12];
        x[j] = a + b;
        x[j + 8] = a - b;
        x[j + 4] = c + d;
        x[j + 12] = c - d;
    }
    for (std::size_t j = 0; j < 4; ++j)
    {
        const float a = x[j], b = x[j + 4], c = x[j + 8], d = x[j + 12];
        x[j] = a + b;
        x[j + 4] = a - b;
        x[j + 8] = c + d;
        x[j + 12] = c - d;
    }
}

inline void transpose (std::array<float, 16>& x) noexcept
{
    std::array<float, 16> t;
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            t[c * 4 + r] = x[r * 4 + c];
    x = t;
}
} // namespace hadamard

inline void walshHadamard (std::array<float, 16>& x) noexcept
{
    hadamard::rowButterflies (x);
    hadamard::transpose (x);
    hadamard::rowButterflies (x);
    hadamard::transpose (x);
}
} // namespace velmorafx
