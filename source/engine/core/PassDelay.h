#pragma once

#include <algorithm>
#include <array>

#include "Distortion.h"
#include "Pass.h"

namespace velmorafx
{
// A port's samples and their flags (Pass.h) as they were the distortion's latency ago, over passes of
// any length: what runs beside the distortion is delayed by this to stay in step with it.
class PassDelay
{
public:
    static constexpr int length = Distortion::latency;

    void clear() noexcept
    {
        left.fill (0.0f);
        right.fill (0.0f);
        flags = 0;
    }

    // The pass's n samples go in; out gets the n samples `length` before them.
    Signal process (Signal in, Lanes& out, int n) noexcept
    {
        delay (in.left, left, out.left, n);
        delay (in.right, right, out.right, n);
        return view (out);
    }

    // The pass's n flags go in; returns the n flags `length` samples before them.
    SampleMask process (SampleMask in, int n) noexcept
    {
        const Bits all = flags | ((Bits) (in & firstSamples (n)) << length);
        flags = all >> n;
        return (SampleMask) all & firstSamples (n);
    }

    // Takes the waiting samples of `values`, a delay of the same port, as what the output hears of them:
    // each where its flag is set, else 0. Or their flags, as 1 or 0 in both lanes.
    void takeHeardOf (const PassDelay& values) noexcept
    {
        for (std::size_t k = 0; k < length; ++k)
        {
            const bool set = ((values.flags >> k) & 1u) != 0;
            left[k] = set ? values.left[k] : 0.0f;
            right[k] = set ? values.right[k] : 0.0f;
        }
    }
    void takeFlagsOf (const PassDelay& values) noexcept
    {
        for (std::size_t k = 0; k < length; ++k)
            left[k] = right[k] = ((values.flags >> k) & 1u) != 0 ? 1.0f : 0.0f;
    }

private:
    using Bits = unsigned __int128;
    static_assert (length + passLength <= 128, "a pass's flags and the waiting ones fit in 128 bits");

    // The waiting samples, then the pass's; the first n go out and the last `length` wait.
    static void delay (const float* in, std::array<float, length + passLength>& line, float* out, int n) noexcept
    {
        std::copy_n (in, n, line.begin() + length);
        std::copy_n (line.begin(), n, out);
        std::copy_n (line.begin() + n, length, line.begin());
    }

    alignas (16) std::array<float, length + passLength> left {}, right {};
    Bits flags = 0; // the waiting samples' flags, the next one out in bit 0
};
} // namespace velmorafx
