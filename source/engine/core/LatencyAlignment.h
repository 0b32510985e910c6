#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "CompiledRouting.h"
#include "Heard.h"
#include "Modules.h"
#include "Pass.h"
#include "PassDelay.h"

namespace velmorafx
{
// What runs beside a module with latency waits as long, so that every path reaches the output
// together. A port is late when a module with latency lies on its way from the input (one that runs,
// or one switched off since the routing was compiled); a module or the output that takes a late port
// takes its other sources through their port's delay, as the graph's port numPorts + p. With no late
// port at the output the whole wet waits; the dry signal always does. The engine holds one and asks
// it after each compile, once a block and at the points of a pass where something waits.
class LatencyAlignment
{
public:
    // Empties every delay and ends a pause: after a reset nothing is on its way.
    void clear() noexcept;

    // After `routing` was compiled: its ports late for the modules with latency that run in it
    // (`runs (m)`: switched on or fading out, and active), its source lists rewritten where a late
    // module or the output takes a source delayed. The delays start empty: a new routing fades in
    // from silence, and a module with latency starts from silence (`modules` reset there).
    template <typename Runs>
    void align (CompiledRouting& routing, Modules& modules, Runs runs) noexcept
    {
        const unsigned running = runningWithLatency (runs);
        align (routing, modules, running, running);
    }

    // Once a block, before its passes: follows the modules with latency switched on or off since.
    template <typename Runs>
    void followSwitches (CompiledRouting& routing, Modules& modules, Runs runs) noexcept
    {
        const unsigned running = runningWithLatency (runs);
        if (running != runningLate)
            follow (routing, modules, running);
    }

    // The coming pass's length, at most n: a pause after a module with latency switched on ends a
    // pass of its own, and in it the modules after that one (`holdsStill`) do not run.
    int passLength (int n) const noexcept { return pausedFor > 0 ? std::min (n, pausedFor) : n; }
    bool holdsStill (int m) const noexcept
    {
        return pausedFor > 0 && late[(std::size_t) m] && Modules::latency (m) == 0;
    }
    void passed (int n) noexcept { pausedFor = std::max (pausedFor - n, 0); }

    // Once port p has its pass in the graph: where a late module or the output takes it delayed,
    // port numPorts + p gets it as it was the latency ago, with its flags and what the output hears
    // of it. Returns whether `heard` then has that for the delayed port.
    bool delayPort (int p, GraphPorts<Signal>& port, GraphPorts<SampleMask>& flag, GraphPorts<const Heard*>& heard, int n) noexcept
    {
        return delayed[(std::size_t) p] && delayPortNow (p, port, flag, heard, n);
    }

    // Whether module m's input waits beside it: a late module with latency, as long as it takes
    // itself, so that it passes on or blends its input in step with its output.
    bool waits (int m) const noexcept { return ((lateModules >> m) & 1u) != 0; }
    // Module m's input `sum` as it was the latency ago, with its flags and what the output hears of it.
    Signal wait (int m, Signal sum, SampleMask& flag, const Heard*& heard, int n) noexcept;

    // The frame's dry signal and the wet sum, each as late as the wet that went through the module
    // with latency.
    Signal dry (Signal x, int n) noexcept { return dryDelay.process (x, dryLanes, n); }
    Signal wet (Signal wetSum, int n) noexcept;

    // Whether port p is late, and the wet as a whole.
    bool isLate (int p) const noexcept { return late[(std::size_t) p]; }
    bool wetIsLate() const noexcept { return wetLate; }

private:
    // The modules with latency that run, one bit per port.
    template <typename Runs>
    static unsigned runningWithLatency (Runs& runs) noexcept
    {
        unsigned mask = 0;
        for (int m = 0; m < numModules; ++m)
            if (Modules::latency (m) > 0 && runs (m))
                mask |= 1u << m;
        return mask;
    }
    void align (CompiledRouting& routing, Modules& modules, unsigned lateSet, unsigned running) noexcept;
    void follow (CompiledRouting& routing, Modules& modules, unsigned running) noexcept;
    bool alignSources (int* sources, int count) noexcept;
    bool delayPortNow (int p, GraphPorts<Signal>& port, GraphPorts<SampleMask>& flag, GraphPorts<const Heard*>& heard, int n) noexcept;

    std::array<bool, numPorts> late {};
    std::array<bool, numPorts> delayed {}; // a port some late module or the output takes delayed
    bool wetLate = false;
    unsigned lateModules = 0; // what the above were worked out for: the modules with latency taken as late
    unsigned runningLate = 0; // the modules with latency that were running at the last block
    int pausedFor = 0;        // samples what follows a module with latency just switched on holds still

    // Each port some late module takes delayed, with what the output hears of it; each late module's
    // own unprocessed input, the same; the dry signal and a wet that never went through it.
    std::array<PassDelay, numPorts> portDelays;
    std::array<Lanes, numPorts> delayedPorts;
    std::array<HeardDelay, numPorts> heardPortDelays;
    std::array<Heard, numPorts> delayedHeards;
    std::array<PassDelay, numModules> lateInputs;
    std::array<Lanes, numModules> waitedInputs;
    std::array<HeardDelay, numModules> heardWaits;
    Heard waitedHeard;
    PassDelay dryDelay, wetDelay;
    Lanes dryLanes, delayedWet;
    int wetPending = 0; // samples the wet's delay may still hold after the wet went late
};

// What runs beside a late module waits by a PassDelay: every module is late by that or not at all.
static_assert ([] {
    for (int m = 0; m < numModules; ++m)
        if (Modules::latency (m) != 0 && Modules::latency (m) != PassDelay::length)
            return false;
    return Modules::latency() == PassDelay::length;
}());
} // namespace velmorafx
