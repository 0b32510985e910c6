#include "EarlyReflections.h"

#include "RingBank.h"

namespace velmorafx
{
using namespace reverbtables;

void EarlyReflections::prepare (float rate)
{
    sampleRate = rate;
    const int size = (int) (preDelaySeconds * (double) rate) + ringGuard;
    left.resize (size);
    right.resize (size);
}

void EarlyReflections::reset() noexcept
{
    left.clear();
    right.clear();
}

void EarlyReflections::update (float predelayMs) noexcept
{
    const int size = left.size();
    const float samplesPerMs = 0.001f * sampleRate;
    preDelay = ringDistance (predelayMs * samplesPerMs, size);
    // Under about one sample (0.021 ms at 48 kHz) the diffusers take the input as it arrives rather than
    // one sample late.
    undelayed = predelayMs < 0.021f;
    for (std::size_t i = 0; i < numReflections; ++i)
    {
        leftOffsets[i] = -ringDistance ((reflectionLeftMs[i] + predelayMs + reflectionLeftOffsetMs) * samplesPerMs, size);
        rightOffsets[i] = -ringDistance ((reflectionRightMs[i] + predelayMs + reflectionRightOffsetMs) * samplesPerMs, size);
    }
}
} // namespace velmorafx
