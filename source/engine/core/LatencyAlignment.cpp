// What runs beside a module with latency waits as long, so that every path reaches the output together.

#include "LatencyAlignment.h"

#include "EngineParts.h"

namespace velmorafx
{
void LatencyAlignment::clear() noexcept
{
    pausedFor = 0;
    for (auto& d : portDelays)
        d.clear();
    for (auto& d : lateInputs)
        d.clear();
    for (auto& d : heardPortDelays)
        d.clear();
    for (auto& d : heardWaits)
        d.clear();
    dryDelay.clear();
    wetDelay.clear();
    wetPending = 0;
}

// Which ports are late (a module with latency in `lateSet` lies on their way from the input), and
// where a late module or the output takes an early source through its port's delay. A module with
// latency not in `lateSet` passes its input as it comes and nothing is late on its account.
void LatencyAlignment::align (CompiledRouting& routing, Modules& modules, unsigned lateSet, unsigned running) noexcept
{
    lateModules = lateSet;
    runningLate = running;
    late = {};
    delayed = {};
    for (const int m : routing.order)
    {
        const auto i = (std::size_t) m;
        if (routing.active[i])
            late[i] = alignSources (routing.sources[i].data(), routing.sourceCount[i]) || ((lateModules >> m) & 1u) != 0;
    }
    wetLate = alignSources (routing.outputSources.data(), routing.outputSourceCount);
    for (auto& d : portDelays)
        d.clear();
    for (auto& d : heardPortDelays)
        d.clear();
    for (int m = 0; m < numModules; ++m)
        if (Modules::latency (m) > 0)
        {
            lateInputs[(std::size_t) m].clear();
            heardWaits[(std::size_t) m].clear();
            modules.reset (m);
        }
}

// Whether a source list takes a late port; if so, its early sources are taken through their delays.
// Sources delayed for an alignment before are taken as they come first.
bool LatencyAlignment::alignSources (int* sources, int count) noexcept
{
    bool anyLate = false;
    for (int k = 0; k < count; ++k)
    {
        sources[k] %= numPorts;
        anyLate = anyLate || late[(std::size_t) sources[k]];
    }
    for (int k = 0; k < count && anyLate; ++k)
        if (! late[(std::size_t) sources[k]])
        {
            delayed[(std::size_t) sources[k]] = true;
            sources[k] += numPorts;
        }
    return anyLate;
}

// A module with latency switched on puts its paths late at once, and starts from silence. What
// follows it then holds still for the latency (`pausedFor`), while the wet's delay gives out what it
// had already made: it takes up its input where it left it, and nothing it holds jumps in time.
// Switched off, the module keeps its paths late and passes its input as late as its output came (see
// wait), so the switch drops nothing that was on its way and nothing after it jumps in time; its
// paths catch up with the input at the next routing change, under that change's fade.
void LatencyAlignment::follow (CompiledRouting& routing, Modules& modules, unsigned running) noexcept
{
    if ((running & ~lateModules) != 0)
    {
        align (routing, modules, lateModules | running, running);
        pausedFor = Modules::latency();
        return;
    }
    const unsigned started = running & ~runningLate;
    runningLate = running;
    for (int m = 0; m < numModules; ++m)
        if ((started >> m) & 1u)
            modules.reset (m);
}

bool LatencyAlignment::delayPortNow (int p, GraphPorts<Signal>& port, GraphPorts<SampleMask>& flag, GraphPorts<const Heard*>& heard,
                                     int n) noexcept
{
    const auto i = (std::size_t) p;
    heard[i + numPorts] = heardPortDelays[i].process (heard[i], port[i], flag[i], portDelays[i], delayedHeards[i], n);
    port[i + numPorts] = portDelays[i].process (port[i], delayedPorts[i], n);
    flag[i + numPorts] = portDelays[i].process (flag[i], n);
    return heard[i + numPorts] != nullptr;
}

// What is heard of the input waits with it, and is taken from the values' delay before they move on.
Signal LatencyAlignment::wait (int m, Signal sum, SampleMask& flag, const Heard*& heard, int n) noexcept
{
    const auto i = (std::size_t) m;
    auto& values = lateInputs[i];
    heard = heardWaits[i].process (heard, sum, flag, values, waitedHeard, n);
    const Signal waited = values.process (sum, waitedInputs[i], n);
    flag = values.process (flag, n);
    return waited;
}

// The wet when it did not go through the module with latency waits as long. When that module is
// switched on, what the wet's delay still holds plays out first.
Signal LatencyAlignment::wet (Signal wetSum, int n) noexcept
{
    if (! wetLate)
    {
        wetPending = PassDelay::length;
        return wetDelay.process (wetSum, delayedWet, n);
    }
    if (wetPending <= 0)
        return wetSum;
    wetPending -= n;
    const Signal rest = wetDelay.process (silence, delayedWet, n);
    if (wetSum == silence)
        return rest;
    for (int i = 0; i < n; ++i)
    {
        delayedWet.left[i] += wetSum.left[i];
        delayedWet.right[i] += wetSum.right[i];
    }
    return rest;
}
} // namespace velmorafx
