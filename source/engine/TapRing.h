#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmorafx
{
// A ring read at many taps per write. Every sample is stored twice, one ring length apart, so a
// read up to a ring length back is a single load with no wrap-around arithmetic.
class TapRing
{
public:
    // Allocates and zero-fills; call only while not processing.
    void resize (int size)
    {
        length = std::max (size, 2);
        samples.assign (2 * (std::size_t) length, 0.0f);
        index = 0;
    }
    void clear() noexcept
    {
        std::fill (samples.begin(), samples.end(), 0.0f);
        index = 0;
    }
    int size() const noexcept { return length; }

    void write (float x) noexcept
    {
        samples[(std::size_t) index] = x;
        samples[(std::size_t) (index + length)] = x;
        if (++index >= length)
            index = 0;
    }

    // The sample written `delay` writes ago; `delay` must lie in 1 … size − 1.
    float read (int delay) const noexcept { return now()[-delay]; }
    // One past the newest sample: now()[-d] is the sample written d writes ago, for d in 1 … size − 1.
    const float* now() const noexcept { return samples.data() + index + length; }

private:
    std::vector<float> samples = std::vector<float> (4, 0.0f);
    int length = 2;
    int index = 0;
};
} // namespace velmorafx
