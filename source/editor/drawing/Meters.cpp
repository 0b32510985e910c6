#include "Meters.h"

#include <algorithm>
#include <cmath>

namespace panel
{
int litMeterSegments (float level) noexcept
{
    if (! (level > 0.0f))
        return 0;
    const float db = std::clamp (20.0f * std::log10 (level), -60.0f, 0.0f); // at and above 0 dBFS all are lit
    return std::clamp ((int) ((db + 60.0f) * (float) meterSegments / 60.0f), 0, meterSegments);
}
} // namespace panel
