#pragma once

#include <cmath>

namespace velmorafx
{
// Whether a tempo the host reports can be played by: a play head without one, or one far out of
// any music's range, leaves the tempo heard before in place.
inline bool usableTempo (float bpm) noexcept { return std::isfinite (bpm) && bpm >= 20.0f && bpm <= 400.0f; }
} // namespace velmorafx
