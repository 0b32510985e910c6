#pragma once

#include <cmath>
#include <cstdint>

#include "Pass.h"

namespace velmorafx
{
// Keeps a module running while its input is audible and for its tail after that: every audible
// input sample (above 10⁻¹² on either channel) reloads the tail counter, and the module runs in
// each sample that finds the counter above 0, counting it down.
struct TailGate
{
    std::int64_t tail = 0;   // samples left to run
    std::int64_t length = 0; // what an audible sample reloads it with

    // Whether any of the n samples is audible.
    static bool audible (Signal in, int n) noexcept;

    // The samples of a pass the module runs in, for its input `in`, of which `anyAudible` tells
    // whether any sample is audible.
    SampleMask pass (Signal in, int n, bool anyAudible) noexcept
    {
        // Signal playing through: audible at both ends of the pass, the module runs all of it.
        if (anyAudible && length >= n && audibleAt (in, 0) && audibleAt (in, n - 1))
        {
            tail = length - 1;
            return firstSamples (n);
        }
        return passInParts (in, n, anyAudible);
    }

private:
    static bool audibleAt (Signal in, int i) noexcept
    {
        return std::abs (in.left[i]) > silenceThreshold || std::abs (in.right[i]) > silenceThreshold;
    }

    SampleMask passInParts (Signal in, int n, bool anyAudible) noexcept;

    static constexpr float silenceThreshold = 1.0e-12f;
};
} // namespace velmorafx
