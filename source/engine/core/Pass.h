#pragma once

#include <algorithm>
#include <cstdint>

#include "Stereo.h"

namespace velmorafx
{
// The engine runs a block through the graph in passes of at most this many samples: every buffer a
// pass needs is a fixed array, and one bit per sample of a pass fits a 64-bit word.
constexpr int passLength = 64;

// One port's samples for a pass.
struct Lanes
{
    alignas (16) float left[passLength];
    alignas (16) float right[passLength];
};

// A port's samples as the modules after it read them: its own lanes, another port's it passes on
// unchanged, or the shared silence.
struct Signal
{
    const float* left;
    const float* right;

    Stereo at (int i) const noexcept { return { left[i], right[i] }; }
    bool operator== (const Signal& o) const noexcept { return left == o.left; }
    bool operator!= (const Signal& o) const noexcept { return left != o.left; }
};

inline Signal view (const Lanes& lanes) noexcept { return { lanes.left, lanes.right }; }

// Whether all `count` samples are exactly 0: what a module whose memories hold only 0 turns into 0
// again without working it out (a threshold would change its output).
inline bool allZero (const float* x, int count) noexcept
{
    return std::all_of (x, x + count, [] (float v) { return v == 0.0f; });
}
inline bool allZero (Signal in, int n) noexcept { return allZero (in.left, n) && allZero (in.right, n); }

// The first n samples of both lanes set to 0.
inline void writeSilence (Lanes& out, int n) noexcept
{
    std::fill_n (out.left, n, 0.0f);
    std::fill_n (out.right, n, 0.0f);
}

// One bit per sample of a pass, sample 0 in bit 0.
using SampleMask = std::uint64_t;

// The first n samples.
inline SampleMask firstSamples (int n) noexcept { return n >= passLength ? ~SampleMask {} : (SampleMask { 1 } << n) - 1; }

// How many samples from `from` on, up to n, share the bit of sample `from`.
inline int runLength (SampleMask mask, int from, int n) noexcept
{
    const SampleMask bits = mask >> from;
    const SampleMask changes = (bits & 1u) != 0 ? ~bits : bits;
    return changes == 0 ? n - from : std::min (n - from, __builtin_ctzll (changes));
}

// Samples from … to − 1 through a module's one-sample step.
template <typename Step>
void eachSample (Signal in, Lanes& out, int from, int to, Step&& step) noexcept
{
    for (int i = from; i < to; ++i)
    {
        const Stereo y = step (in.at (i));
        out.left[i] = y.left;
        out.right[i] = y.right;
    }
}
} // namespace velmorafx
