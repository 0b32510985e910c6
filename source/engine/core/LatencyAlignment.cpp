// What runs beside a module with latency waits as long, so that every path reaches the output together.

#include "Engine.h"

#include <cstddef>

#include "EngineParts.h"

namespace velmorafx
{
// The modules with latency that run in the routing (switched on or still fading out, active there),
// one bit per port.
unsigned Engine::runningWithLatency() const noexcept
{
    unsigned mask = 0;
    for (int m = 0; m < numModules; ++m)
        if (Modules::latency (m) > 0 && (settings.on[(std::size_t) m] || controls[(std::size_t) m].on > 0.0f)
            && compiled.active[(std::size_t) m])
            mask |= 1u << m;
    return mask;
}

// Which ports are late (a module with latency in `lateSet` lies on their way from the input), and
// where a late module or the output takes an early source through its port's delay. A module with
// latency not in `lateSet` passes its input as it comes and nothing is late on its account. The
// delays start empty: a new routing fades in from silence, and a module with latency switched on
// starts from silence.
void Engine::alignToLatency (unsigned lateSet) noexcept
{
    compiled.lateModules = lateSet;
    compiled.runningLate = runningWithLatency();
    compiled.late = {};
    compiled.delayed = {};
    auto alignSources = [this] (int* sources, int count) {
        bool late = false;
        for (int k = 0; k < count; ++k)
        {
            sources[k] %= numPorts;
            late = late || compiled.late[(std::size_t) sources[k]];
        }
        for (int k = 0; k < count && late; ++k)
            if (! compiled.late[(std::size_t) sources[k]])
            {
                compiled.delayed[(std::size_t) sources[k]] = true;
                sources[k] += numPorts;
            }
        return late;
    };
    for (const int m : compiled.order)
    {
        const auto i = (std::size_t) m;
        if (compiled.active[i])
            compiled.late[i] = alignSources (compiled.sources[i].data(), compiled.sourceCount[i])
                               || ((compiled.lateModules >> m) & 1u) != 0;
    }
    compiled.wetLate = alignSources (compiled.outputSources.data(), compiled.outputSourceCount);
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

// A module with latency switched on puts its paths late at once, and starts from silence. What
// follows it then holds still for the latency (`pausedFor`), while the wet's delay gives out what it
// had already made: it takes up its input where it left it, and nothing it holds jumps in time.
// Switched off, the module keeps its paths late and passes its input as late as its output came (see
// runUngated), so the switch drops nothing that was on its way and nothing after it jumps in time;
// its paths catch up with the input at the next routing change, under that change's fade.
void Engine::followLatencySwitches() noexcept
{
    const unsigned running = runningWithLatency();
    if (running == compiled.runningLate)
        return;
    if ((running & ~compiled.lateModules) != 0)
    {
        alignToLatency (compiled.lateModules | running);
        pausedFor = latency;
        return;
    }
    const unsigned started = running & ~compiled.runningLate;
    compiled.runningLate = running;
    for (int m = 0; m < numModules; ++m)
        if ((started >> m) & 1u)
            modules.reset (m);
}

// The dry signal always, and a wet that did not go through the distortion, wait for the distortion's
// latency. When the distortion is switched on, what the wet's delay still holds plays out first.
Signal Engine::heardWet (Signal wetSum, int n) noexcept
{
    if (! compiled.wetLate)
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
