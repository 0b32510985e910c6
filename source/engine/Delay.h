#pragma once

#include "Ring.h"
#include "Stereo.h"

namespace velmorafx
{
// One of the two stereo delays: lines A (left) and B (right), a smoothed delay time and the
// feedback path (plain filters or a voicing chain).
class Delay
{
public:
    // Sizes both lines for 18.1 s at `sampleRate` and clears them. Allocates.
    void prepare (float sampleRate);
    void reset() noexcept;

    // Per block: voicing index (0 plain, 1 … 3), tone 0 … 100, feedback 0 … 0.75, stereo mode
    // (0 stereo, 1 ping-pong, 2 mono) and the delay time target in samples.
    void update (int voicing, float tone, float feedback, int spatial, float timeTarget) noexcept;

    // Per sample, whether or not the delay runs: the delay time glides toward its target.
    void advanceTime (double step) noexcept { time += (timeTarget - time) * step; }

    Stereo process (Stereo input) noexcept;

    double currentTime() const noexcept { return time; }

    // Delay 1 darkens its plain feedback path more than Delay 2.
    bool darkerPlainLoop = false;
    double time = 24000.0;
    double timeTarget = 24000.0;

private:
    Ring lineA, lineB;
    float sampleRate = 48000.0f;
};
} // namespace velmorafx
