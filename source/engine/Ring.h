#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmorafx
{
// A circular sample buffer. Sized once outside the audio thread; reads are limited to the buffer.
class Ring
{
public:
    // Allocates and zero-fills, releasing the memory held before; call only while not processing.
    // Never smaller than 4, so the interpolated read always has a valid range.
    void resize (int size)
    {
        std::vector<float> ((std::size_t) (size > 4 ? size : 4), 0.0f).swap (samples);
        index = 0;
    }
    void clear() noexcept { std::fill (samples.begin(), samples.end(), 0.0f); index = 0; }
    int size() const noexcept { return (int) samples.size(); }

    // Exchanges the two rings' samples and positions without copying or allocating.
    void swap (Ring& other) noexcept
    {
        samples.swap (other.samples);
        std::swap (index, other.index);
    }

    // Takes over the newest history of `from` (as much as this ring holds), the newest sample last
    // written, so every read this ring can make within `from`'s length gives what `from` gave; the
    // rest of this ring must be silent, as resize() leaves it. Where this ring is longer, the oldest
    // `fade` samples taken fade in from that silence, so a read gliding back past them meets no step.
    void takeHistory (const Ring& from, int fade) noexcept
    {
        const int n = std::min (size(), from.size());
        const int start = from.index - n;
        float* out = samples.data();
        if (start < 0)
            out = std::copy (from.samples.end() + start, from.samples.end(), out);
        std::copy (from.samples.begin() + std::max (start, 0), from.samples.begin() + from.index, out);
        index = n < size() ? n : 0;
        if (n == size())
            return;
        fade = std::min (fade, n);
        for (int i = 0; i < fade; ++i)
            samples[(std::size_t) i] *= (float) (i + 1) / (float) (fade + 1);
    }

    void write (float x) noexcept
    {
        samples[(std::size_t) index] = x;
        if (++index >= size())
            index = 0;
    }

    // The sample written `delay` writes ago (delay 1 is the most recent one).
    float read (int delay) const noexcept
    {
        int i = index - delay;
        if (i < 0)
            i += size();
        return samples[(std::size_t) i];
    }

    // Linearly interpolated read `delay` samples back, with `delay` limited to 1 … size − 2.
    float readInterpolated (float delay) const noexcept { return readInterpolated (delay, 0); }

    // The read readInterpolated (delay) will make `ahead` writes from now; `delay` must be above
    // `ahead`, so that those writes do not touch it.
    float readInterpolated (float delay, int ahead) const noexcept
    {
        const float limit = (float) (size() - 2);
        delay = delay < 1.0f ? 1.0f : (delay > limit ? limit : delay);
        const int whole = (int) delay;
        const float frac = delay - (float) whole;
        int i = index + ahead - whole;
        if (i < 0)
            i += size();
        int j = i - 1;
        if (j < 0)
            j += size();
        const float a = samples[(std::size_t) i];
        return a + (samples[(std::size_t) j] - a) * frac;
    }

private:
    std::vector<float> samples = std::vector<float> (4, 0.0f);
    std::int32_t index = 0;
};
} // namespace velmorafx
