#include "TailGate.h"

#include <algorithm>
#include <cmath>

namespace velmorafx
{
// Written without early exit, so the whole pass is checked as vectors.
bool TailGate::audible (Signal in, int n) noexcept
{
    int any = 0;
    for (int i = 0; i < n; ++i)
        any |= int (std::abs (in.left[i]) > silenceThreshold) | int (std::abs (in.right[i]) > silenceThreshold);
    return any != 0;
}

SampleMask TailGate::passInParts (Signal in, int n, bool anyAudible) noexcept
{
    if (length < n)
    {
        // A tail shorter than the pass may run out between two audible samples: sample by sample.
        SampleMask running = 0;
        for (int i = 0; i < n; ++i)
        {
            if (audibleAt (in, i))
                tail = length;
            if (tail > 0)
            {
                --tail;
                running |= SampleMask { 1 } << i;
            }
        }
        return running;
    }

    if (! anyAudible)
    {
        const auto left = (int) std::min<std::int64_t> (std::max<std::int64_t> (tail, 0), n);
        tail -= left;
        return firstSamples (left);
    }

    // From the first audible sample on the module runs to the end of the pass, as no gap inside it
    // outlasts the tail; before it, while the old tail lasts.
    int first = 0;
    while (! audibleAt (in, first))
        ++first;
    int last = n - 1;
    while (! audibleAt (in, last))
        --last;
    const SampleMask before = firstSamples ((int) std::min<std::int64_t> (std::max<std::int64_t> (tail, 0), first));
    tail = length - (n - last);
    return before | (firstSamples (n) & ~firstSamples (first));
}
} // namespace velmorafx
