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

    // Part of moving the history of `from` into this longer ring while `from` goes on being
    // written: the samples first … first + count − 1, counted from the move's start (−1 the newest
    // sample then, −from.size() the oldest), each put where this ring would hold it had it been
    // written all along; `written` writes have gone into `from` since the start, none over the
    // samples asked for. The oldest `fade` samples fade in from the silence before them, so a read
    // gliding back past them meets no step.
    void takeHistoryPart (const Ring& from, int first, int count, int written, int fade) noexcept
    {
        const int oldest = -from.size();
        int at = (first - oldest) % size();
        for (int s = first; s < first + count; ++s)
        {
            float x = from.read (written - s);
            if (s - oldest < fade)
                x *= (float) (s - oldest + 1) / (float) (fade + 1);
            samples[(std::size_t) at] = x;
            if (++at == size())
                at = 0;
        }
    }
    // Ends a move of a history `fromSize` long after `written` further writes: the next write
    // follows the newest sample taken.
    void endHistoryMove (int fromSize, int written) noexcept { index = (fromSize + written) % size(); }
    // Silences the first `count` samples (a move's parts from the start), and the write point.
    void clearStart (int count) noexcept
    {
        std::fill (samples.begin(), samples.begin() + std::min (count, size()), 0.0f);
        index = 0;
    }
    int writeIndex() const noexcept { return index; }

    void write (float x) noexcept
    {
        samples[(std::size_t) index] = x;
        if (++index >= size())
            index = 0;
    }
    // n writes of silence.
    void writeSilence (int n) noexcept
    {
        while (n > 0)
        {
            const int run = std::min (n, size() - index);
            std::fill_n (samples.begin() + index, run, 0.0f);
            index += run;
            if (index >= size())
                index = 0;
            n -= run;
        }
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
