#pragma once

#include <utility>

#include "Quad.h"

namespace velmorafx
{
// Sixteen-point fast Walsh–Hadamard transform: value k becomes Σ_j (−1)^popcount(k & j) x[j].
//
// With k = 4r + c the matrix factors as H4 (over r) ⊗ H4 (over c), so the four butterfly stages
// run on the sixteen values seen as a 4 × 4 block: two stages between its rows, a transpose, and
// the same two stages again, each a four-wide vector operation. The input is by rows (o[r] holds
// values 4r … 4r + 3); the output is left by columns (o[c] holds values c, c + 4, c + 8, c + 12),
// which saves the transpose back when the caller can take it that way.
inline void walshHadamardByColumns (Quad (&o)[4]) noexcept
{
    auto rowButterflies = [&o] {
        for (const auto& [a, b] : { std::pair { 0, 2 }, std::pair { 1, 3 }, std::pair { 0, 1 }, std::pair { 2, 3 } })
        {
            const Quad x = o[a], y = o[b];
            o[a] = x + y;
            o[b] = x - y;
        }
    };
    rowButterflies();
    transpose (o[0], o[1], o[2], o[3]);
    rowButterflies();
}
} // namespace velmorafx
