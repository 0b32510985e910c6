/*
 * Steps the wet's gain down while a routing waits and up otherwise, ending a pass early so that
 * the swap falls on a pass's first sample.
 */
#include "RoutingFade.h"

#include <algorithm>

namespace velmorafx
{
int RoutingFade::follow (int n, float sampleRate, bool& tookOver) noexcept
{
    tookOver = false;
    if (! waiting && level == 1.0f)
    {
        fade.hold (1.0f);
        return n;
    }
    const float step = 1.0f / (0.005f * sampleRate);
    fade.steady = false;
    for (int i = 0; i < n; ++i)
    {
        if (waiting)
        {
            const float lower = std::max (level - step, 0.0f);
            if (lower == 0.0f)
            {
                // `level` is not lowered yet, so the next call reaches 0 at its first sample and
                // swaps there.
                if (i > 0)
                    return i;
                playing = next;
                waiting = false;
                tookOver = true;
            }
            level = lower;
        }
        else
        {
            level = std::min (level + step, 1.0f);
        }
        fade.at[i] = level;
    }
    return n;
}
} // namespace velmorafx
