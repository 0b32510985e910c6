/*
 * Converts linear peaks to lit segments and lets the shown levels sink gradually after a peak.
 */
#include "Meters.h"

#include <algorithm>
#include <cmath>

namespace panel
{
int litMeterSegments (float level) noexcept
{
    // Negated so that NaN, like zero, lights nothing and never reaches the logarithm.
    if (! (level > 0.0f))
        return 0;
    const float db = std::clamp (20.0f * std::log10 (level), -60.0f, 0.0f); // at and above 0 dBFS all are lit
    // Rounds down: 0.5 is about −6.02 dB, and 53.98 × 23 / 60 = 20.7 lights 20 segments.
    return std::clamp ((int) ((db + 60.0f) * (float) meterSegments / 60.0f), 0, meterSegments);
}

bool MeterLevels::follow (float inPeak, float outPeak) noexcept
{
    const auto fall = [] (float& meter, float peak) {
        const float before = meter;
        meter = std::max (meter * meterFall, peak);
        return std::abs (meter - before) > 0.0001f;
    };
    // Both meters are stepped before the ||, which would otherwise skip the output meter whenever
    // the input moved.
    const bool inMoved = fall (in, inPeak);
    const bool outMoved = fall (out, outPeak);
    return inMoved || outMoved;
}
} // namespace panel
