#pragma once

#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace velmorafx
{
// Four floats as one vector (GCC and Clang vector extensions: SSE on baseline x86-64, NEON on ARM).
// The arithmetic on them is the same, lane by lane, as the scalar code it replaces.
using Quad = float __attribute__ ((vector_size (16)));

inline Quad loadQuad (const float* p) noexcept
{
    Quad q;
    std::memcpy (&q, p, sizeof q);
    return q;
}

inline void storeQuad (float* p, Quad q) noexcept { std::memcpy (p, &q, sizeof q); }

inline Quad splat (float x) noexcept { return Quad { x, x, x, x }; }

// n floats, four at a time where it can: for the runs of a pass and a ring's history this costs fewer
// instructions than a call to the library's copy.
inline void copyFloats (const float* from, int n, float* to) noexcept
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        storeQuad (to + i, loadQuad (from + i));
    for (; i < n; ++i)
        to[i] = from[i];
}

// Lane by lane, exactly std::min (a, b) and std::max (a, b); on x86 one instruction each, which the
// compiler does not find from the comparison when one side is a constant.
inline Quad minimum (Quad a, Quad b) noexcept
{
#if defined(__SSE__)
    return _mm_min_ps (b, a);
#else
    return b < a ? b : a;
#endif
}

inline Quad maximum (Quad a, Quad b) noexcept
{
#if defined(__SSE__)
    return _mm_max_ps (b, a);
#else
    return a < b ? b : a;
#endif
}

// Lanes of x numbered 0 … 3, then those of y 4 … 7.
template <int A, int B, int C, int D>
inline Quad shuffle (Quad x, Quad y) noexcept
{
#if defined(__clang__)
    return __builtin_shufflevector (x, y, A, B, C, D);
#else
    using Mask = int __attribute__ ((vector_size (16)));
    return __builtin_shuffle (x, y, Mask { A, B, C, D });
#endif
}

// Rows a … d of a 4 × 4 block become its columns.
inline void transpose (Quad& a, Quad& b, Quad& c, Quad& d) noexcept
{
    const Quad ab0 = shuffle<0, 4, 1, 5> (a, b), ab1 = shuffle<2, 6, 3, 7> (a, b);
    const Quad cd0 = shuffle<0, 4, 1, 5> (c, d), cd1 = shuffle<2, 6, 3, 7> (c, d);
    a = shuffle<0, 1, 4, 5> (ab0, cd0);
    b = shuffle<2, 3, 6, 7> (ab0, cd0);
    c = shuffle<0, 1, 4, 5> (ab1, cd1);
    d = shuffle<2, 3, 6, 7> (ab1, cd1);
}
} // namespace velmorafx
