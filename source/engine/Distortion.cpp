#include "Distortion.h"

namespace velmorafx
{
void Distortion::prepare (float) noexcept {}
void Distortion::reset() noexcept {}
void Distortion::update (int, float) noexcept {}
Stereo Distortion::process (Stereo) noexcept { return {}; }
} // namespace velmorafx
