#pragma once

#include "Pass.h"
#include "PassDelay.h"

namespace velmorafx
{
// What the output hears of a port, sample by sample, while it cannot be told by the port's flags
// alone: from a module without an insert switch fading between on and off, and from every port after
// it that its fade reaches. A switched-off module passes its input on, and the output hears that
// input only where something before it had processed it; a fading module's output is the blend of
// what it gives out on and its input, and what the output hears of it is the same blend of what it
// would hear of each. `soft` says, per sample, how far the port counts as processed (1 where flagged,
// 0 where not): where ports meet, an unprocessed one is heard as far as another one counts.
struct Heard
{
    Lanes lanes;
    Lanes soft; // in both lanes alike
};

// The samples a port's flags say the output hears, and its flags as 1 and 0.
inline void heardOfFlags (Signal values, SampleMask flags, Heard& out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const bool set = ((flags >> i) & 1u) != 0;
        out.lanes.left[i] = set ? values.left[i] : 0.0f;
        out.lanes.right[i] = set ? values.right[i] : 0.0f;
        out.soft.left[i] = out.soft.right[i] = set ? 1.0f : 0.0f;
    }
}

// A port's Heard delayed beside its samples (PassDelay): kept only while a Heard has gone in within
// the delay's length; otherwise the delayed port's flags tell it.
class HeardDelay
{
public:
    void clear() noexcept { pending = 0; }

    // The pass's n samples of a port: its Heard (nullptr when its flags tell it), its values and flags,
    // and `values`, the delay the values go through, before they do. Returns what comes out, in `out`,
    // or nullptr when the delayed flags tell it.
    const Heard* process (const Heard* in, Signal v, SampleMask flags, const PassDelay& values, Heard& out, int n) noexcept
    {
        if (in == nullptr && pending <= 0)
            return nullptr;
        if (pending <= 0)
        {
            heard.takeHeardOf (values);
            soft.takeFlagsOf (values);
        }
        if (in == nullptr)
        {
            heardOfFlags (v, flags, scratch, n);
            in = &scratch;
        }
        heard.process (view (in->lanes), out.lanes, n);
        soft.process (view (in->soft), out.soft, n);
        pending = in == &scratch ? pending - n : PassDelay::length;
        return &out;
    }

private:
    PassDelay heard, soft;
    Heard scratch;
    int pending = 0; // samples a Heard that went in may still be on its way
};
} // namespace velmorafx
