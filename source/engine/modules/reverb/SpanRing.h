#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Pass.h"
#include "Quad.h"

namespace velmorafx
{
// The nearest whole read distance to `samples`, limited to 1 … ringSize − 1 (a non-number reads 1 back).
inline int ringDistance (float samples, int ringSize) noexcept
{
    const float longest = (float) std::max (1, ringSize - 1);
    return (int) std::lround (std::min (longest, std::max (1.0f, samples)));
}

// Delay lines written and read a span of up to a pass at a time: one, or several rows of the same
// size that advance together, so one position serves them all. A row's history lies in order in
// memory, so the span read at any distance is one contiguous run and the loops over a span compile
// to vector code. Each row holds twice the history plus a pass; when the write point reaches its
// end, the newest history is moved back to the front: on average one sample copied per sample
// written, four at a time.
class SpanRing
{
public:
    // Room for distances up to size − 1 in each of `rows` rows. Allocates and zero-fills; call only
    // while not processing.
    void resize (int size, int rows = 1)
    {
        reach = std::max (size, 2);
        history = (reach + 3) & ~3;
        stride = 2 * (std::ptrdiff_t) history + passLength + overrun;
        samples.assign ((std::size_t) (stride * std::max (rows, 1)), 0.0f);
        lastStart = stride - passLength - overrun;
        position = history;
    }

    void clear() noexcept
    {
        std::fill (samples.begin(), samples.end(), 0.0f);
        position = history;
    }

    int size() const noexcept { return reach; }

    // p[i] is the sample written `distance` writes before the i-th sample of the next span, for
    // distance 0 … size − 1. Where i ≥ distance that sample is in the span itself: read it only
    // after writing it. A span may be read and written in whole quads, up to three samples past
    // its end: what lies there is rewritten before it is read as part of the line.
    const float* back (int distance, std::size_t row = 0) const noexcept
    {
        return samples.data() + (std::ptrdiff_t) row * stride + position - distance;
    }

    // Where the row's next span goes; it is part of the line once advance() has counted it.
    float* next (std::size_t row = 0) noexcept { return samples.data() + (std::ptrdiff_t) row * stride + position; }

    // Counts n samples written at next() in every row; pointers from back() and next() are invalid
    // after this.
    void advance (int n) noexcept
    {
        position += n;
        if (position > lastStart)
            slide();
    }

private:
    static constexpr int overrun = 3;

    void slide() noexcept
    {
        // The newest history never overlaps the front it moves to (the write point is past twice
        // the history).
        for (float* row = samples.data(); row < samples.data() + samples.size(); row += stride)
            copyFloats (row + position - history, history, row);
        position = history;
    }

    std::vector<float> samples = std::vector<float> (2 * 4 + passLength + overrun, 0.0f);
    int reach = 2;
    int history = 4;
    std::ptrdiff_t stride = 2 * 4 + passLength + overrun;
    std::ptrdiff_t lastStart = 8; // the last position with room for a pass (and its overrun) after it
    std::ptrdiff_t position = 4;
};
} // namespace velmorafx
