#include "DelayTiming.h"

#include <cmath>

namespace velmorafx
{
double divisionBeats (int division) noexcept
{
    static constexpr double beats[] = { 0.0625, 0.125, 0.25, 0.5, 1.0, 2.0, 4.0 };
    return beats[division < 0 ? 0 : (division > 6 ? 6 : division)];
}

double feelMultiplier (int feel) noexcept
{
    return feel == 1 ? 1.5 : (feel == 2 ? 2.0 / 3.0 : 1.0);
}

double repeatsToSilence (double feedback) noexcept
{
    return feedback > 0.0 ? std::ceil (-13.815510557964274 / std::log (feedback)) : 1.0;
}
} // namespace velmorafx
