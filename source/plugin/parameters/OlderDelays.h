#pragma once

#include <algorithm>

#include "DelayFamily.h"

namespace velmorafx
{
// The current delay family as the older delay controls describe it. The built-in programs and
// states saved before the current delay controls existed both hold their delays in the older group,
// and both turn it into the current family through this one conversion; the snapshot plays a delay
// still on its older controls through it too.
//
// Delay 1 (n = 1) comes from the short group, delay 2 from the long group; `older (param::Index)`
// returns a parameter's plain value. The slap time serves both delays.
template <typename ReadPlain>
DelayFamily familyFromOlder (int n, ReadPlain older)
{
    using namespace param;
    const bool first = n == 1;
    const int tone = (int) older (first ? shortTone : longTone);
    DelayFamily d {};
    d[delayFlavor] = (float) (std::max (tone, 1) - 1);
    d[delayLegacy] = tone == 0 ? 1.0f : 0.0f;
    d[delayMode] = first ? (older (shortNote) > 0.0f ? 1.0f : 0.0f) : 1.0f;
    d[delayMs] = older (slap);
    d[delayDivision] = first ? older (shortNote) + 1.0f : older (longNote) + 3.0f;
    d[delayFeel] = older (first ? shortModifier : longModifier);
    d[delaySpatial] = tone == 3 ? 1.0f : 0.0f;
    d[delayFeedback] = older (first ? shortFeedback : longFeedback);
    d[delayFeed] = first ? 100.0f : older (feed);
    return d;
}

// The voicing an older delay's tone gives (0 plain, 1 … 3 the voicings), as the family derived from
// it records it: Legacy on for the plain one, otherwise Flavor counting the voicings from 0.
inline int olderVoicing (const DelayFamily& d) noexcept
{
    return d[delayLegacy] > 0.5f ? 0 : (int) d[delayFlavor] + 1;
}
} // namespace velmorafx
