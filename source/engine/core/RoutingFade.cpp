// A new routing takes over through a 5 ms fade-out of the wet, and fades in again.

#include "Engine.h"

#include <algorithm>

namespace velmorafx
{
void Engine::requestPatch (const Patch& patch) noexcept
{
    const Patch& target = patchPending ? pending : active;
    if (patch != target && patch.valid())
    {
        pending = patch;
        patchPending = true;
    }
}

// The routing fade over the coming pass. A routing change completes at the sample where the fade
// reaches 0: the waiting routing is swapped in and compiled there, and it starts a pass of its own,
// so every pass runs one compiled routing. Returns the pass's length.
int Engine::fadeAndSwapRouting (int n) noexcept
{
    if (pausedFor > 0)
        n = std::min (n, pausedFor);
    if (! patchPending && patchFade == 1.0f)
    {
        fade.hold (1.0f);
        return n;
    }
    const float step = 1.0f / (0.005f * rate);
    fade.steady = false;
    for (int i = 0; i < n; ++i)
    {
        if (patchPending)
        {
            const float next = std::max (patchFade - step, 0.0f);
            if (next == 0.0f)
            {
                if (i > 0)
                    return i;
                active = pending;
                patchPending = false;
                compile();
            }
            patchFade = next;
        }
        else
        {
            patchFade = std::min (patchFade + step, 1.0f);
        }
        fade.at[i] = patchFade;
    }
    return n;
}
} // namespace velmorafx
