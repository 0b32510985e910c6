/*
 * Packs a routing into a 64-bit word and back, and sorts its modules so that feeders come first; a
 * routing is valid only if that sort succeeds.
 */
#include "Patch.h"

namespace velmorafx
{
Patch Patch::fromWord (std::uint64_t word) noexcept
{
    Patch p;
    for (std::size_t i = 0; i < p.bytes.size(); ++i)
        p.bytes[i] = (std::uint8_t) (word >> (8 * i));
    return p;
}

std::uint64_t Patch::word() const noexcept
{
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        w |= (std::uint64_t) bytes[i] << (8 * i);
    return w;
}

bool Patch::evaluationOrder (std::array<int, numModules>& order) const noexcept
{
    int incoming[numModules] {};
    // Only cables between modules count: the input's are left out, since it is ready before any
    // module.
    for (int s = 0; s < numModules; ++s)
        for (int d = 0; d < numModules; ++d)
            if (connects (s, d))
                ++incoming[d];

    bool removed[numModules] {};
    for (int step = 0; step < numModules; ++step)
    {
        int next = -1;
        for (int m = 0; m < numModules && next < 0; ++m)
            if (! removed[m] && incoming[m] == 0)
                next = m;

        // Every module left still waits for another, so there is a loop; `order` is filled only
        // before `step`.
        if (next < 0)
            return false;

        removed[next] = true;
        order[(std::size_t) step] = next;
        for (int d = 0; d < numModules; ++d)
            if (connects (next, d))
                --incoming[d];
    }
    return true;
}

bool Patch::valid() const noexcept
{
    // Bits 6 and 7 are cables to the input and the output, so 64 or more means the input feeds one
    // of them.
    if (bytes[outputPort] != 0 || bytes[inputPort] >= 64)
        return false;

    for (int m = 0; m < numModules; ++m)
        if (connects (m, inputPort) || connects (m, m))
            return false;

    std::array<int, numModules> order {};
    return evaluationOrder (order);
}
} // namespace velmorafx
