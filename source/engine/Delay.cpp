/*
 * Sizes and clears the two delay lines, and stores the time target that advanceTime glides toward.
 */
#include "Delay.h"

namespace velmorafx
{
void Delay::prepare (float rate)
{
    sampleRate = rate;
    // At 48 kHz this gives 868804 samples.
    const int size = (int) (18.1f * rate) + 4;
    lineA.resize (size);
    lineB.resize (size);
}

void Delay::reset() noexcept
{
    lineA.clear();
    lineB.clear();
}

void Delay::update (int, float, float, int, float target) noexcept
{
    timeTarget = target;
}

Stereo Delay::process (Stereo) noexcept
{
    return {};
}
} // namespace velmorafx
