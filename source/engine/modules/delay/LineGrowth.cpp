/*
 * Compares the line length each delay needs with what was last prepared or offered and offers
 * longer lines where that falls short, one mutex keeping the callers apart.
 */
#include "LineGrowth.h"

#include <memory>

#include "DelayLines.h"
#include "Engine.h"

namespace velmorafx
{
void LineGrowth::prepare (float sampleRate, const Settings& snapshot)
{
    const std::scoped_lock guard (lock);
    engine.prepare (sampleRate, snapshot);
    rate = sampleRate;
    prepared = true;
    for (int n = 0; n < 2; ++n)
    {
        engine.lineHandover (n).withdraw();
        offeredLength[(std::size_t) n] = engine.delay (n).lineLength();
    }
}

void LineGrowth::grow (const Settings& snapshot, float bpm)
{
    const std::scoped_lock guard (lock);
    if (! prepared)
        return;
    for (int n = 0; n < 2; ++n)
    {
        LineHandover& handover = engine.lineHandover (n);
        // Comes before the length check because take() yields nothing while given-back lines wait
        // uncollected.
        handover.collect();
        const int needed = neededLineLength (snapshot, n, bpm, rate);
        auto& length = offeredLength[(std::size_t) n];
        // An offer not yet taken counts too, so a need it covers allocates no second set.
        if (needed <= length)
            continue;
        auto lines = std::make_unique<DelayLines>();
        lines->resize (lineLengthFor (needed, rate));
        // Read before the move below empties the pointer.
        length = lines->length();
        handover.offer (std::move (lines));
    }
}
} // namespace velmorafx
