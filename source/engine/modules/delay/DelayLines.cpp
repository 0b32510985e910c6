#include "DelayLines.h"

#include <algorithm>
#include <cmath>

#include "DelayTiming.h"

namespace velmorafx
{
namespace
{
// The longest time (18 s) with the stereo lag, the history's fade and room for the interpolation.
int longestLineLength (float sampleRate) noexcept { return (int) (18.1f * sampleRate) + 4; }
} // namespace

int neededLineLength (const Settings& s, int n, float bpm, float sampleRate) noexcept
{
    const double time = delayRequest (s, n, bpm, sampleRate).time;
    return (int) std::ceil (time + (double) stereoLag (sampleRate)) + historyFade (sampleRate) + 3;
}

int lineLengthFor (int needed, float sampleRate) noexcept
{
    return std::min (std::max (2 * needed, (int) sampleRate), longestLineLength (sampleRate));
}
} // namespace velmorafx
