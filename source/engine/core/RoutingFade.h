#pragma once

#include "Patch.h"
#include "Ramp.h"

namespace velmorafx
{
// The routing playing and the one waiting to replace it. A new routing takes over through a 5 ms
// fade-out of the wet, and fades in again; the wet's gain over each pass is `gain()`.
class RoutingFade
{
public:
    // A valid routing different from the one playing (or waiting) waits to replace it; an invalid
    // one is ignored.
    void request (const Patch& patch) noexcept
    {
        const Patch& target = waiting ? next : playing;
        if (patch != target && patch.valid())
        {
            next = patch;
            waiting = true;
        }
    }

    // A routing waiting takes over at once, with the wet at full gain: nothing has sounded that
    // would fade.
    void takeOverNow() noexcept
    {
        if (waiting)
        {
            playing = next;
            waiting = false;
        }
        level = 1.0f;
    }

    // The fade over the coming pass of at most n samples. A routing change completes at the sample
    // where the fade reaches 0: the waiting routing takes over there, and it starts a pass of its
    // own (`tookOver`), so every pass runs one routing. Returns the pass's length.
    int follow (int n, float sampleRate, bool& tookOver) noexcept;

    const Patch& active() const noexcept { return playing; }
    const Ramp& gain() const noexcept { return fade; }

private:
    Patch playing = Patch::fromWord (parallelPatchWord);
    Patch next = Patch::fromWord (parallelPatchWord);
    bool waiting = false;
    float level = 1.0f;
    Ramp fade;
};
} // namespace velmorafx
