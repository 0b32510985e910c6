// One pass through the compiled routing, and what the output hears of each port while a fade reaches it.

#include "Engine.h"

#include <algorithm>
#include <cstddef>

#include "EngineParts.h"

namespace velmorafx
{
// One pass through the compiled routing: every module in order runs over the pass on the sum of its
// sources. A port's flag marks the samples in which it carries processed signal; the Output takes
// only flagged samples, so a chain of switched-off modules does not leak the dry input into the wet.
Signal Engine::graph (Signal in, int n) noexcept
{
    // Ports numPorts + p: port p delayed, for late modules and the output (LatencyAlignment).
    GraphPorts<Signal> port;
    GraphPorts<SampleMask> flag {};
    GraphPorts<const Heard*> heard {}; // nullptr where the flags tell what is heard
    bool anyHeard = false;             // whether any port has one yet
    port.fill (silence);
    port[inputPort] = in;
    lastScan = {};
    auto delayPort = [&] (int p) {
        if (alignment.delayPort (p, port, flag, heard, n))
            anyHeard = true;
    };
    delayPort (inputPort);

    for (const int m : compiled.order)
    {
        const auto i = (std::size_t) m;
        auto& c = controls[i];
        if (alignment.holdsStill (m))
            continue;
        if (! compiled.active[i])
        {
            Ramp::skip (c.level, levels[i], smoothStep, n);
            Ramp::skip (c.amount, settings.amount[i], smoothStep, n);
            modules.idle (m, n);
            continue;
        }
        levelRamp.follow (c.level, levels[i], smoothStep, n);
        amountRamp.follow (c.amount, settings.amount[i], smoothStep, n);

        for (int k = 0; k < compiled.sourceCount[i]; ++k)
            flag[i] |= flag[(std::size_t) compiled.sources[i][(std::size_t) k]];
        const Signal sum = compiled.sourceCount[i] == 1 ? port[(std::size_t) compiled.sources[i][0]] : sumOf (m, port, n);
        const Heard* sourceHeard = anyHeard ? heardOfSources (m, port, flag, heard, n) : nullptr;
        if (Modules::gated (m))
        {
            port[i] = runGated (m, sum, flag[i], n);
            passedOn = false;
        }
        else
        {
            // A late module's input waits, and what is heard of it with it.
            const Signal unprocessed = alignment.waits (m) ? alignment.wait (m, sum, flag[i], sourceHeard, n) : sum;
            port[i] = runUngated (m, sum, unprocessed, flag[i], sourceHeard, n);
        }
        // What the output hears of the port: the fade wrote it; a port after one passes it on, or
        // hears what it processed itself.
        if (! Modules::gated (m) && ! onRamp.steady)
            heard[i] = &heards[i];
        else if (sourceHeard != nullptr)
        {
            heardAfter (port[i], passedOn, *sourceHeard, heards[i], n);
            heard[i] = &heards[i];
        }
        anyHeard = anyHeard || heard[i] != nullptr;
        delayPort (m);
    }

    // The wet sum, from +0 like a sum of no sources at all.
    int count = 0;
    Signal first = silence;
    for (int k = 0; k < compiled.outputSourceCount; ++k)
    {
        const auto src = (std::size_t) compiled.outputSources[(std::size_t) k];
        const SampleMask mask = heard[src] != nullptr ? firstSamples (n) : flag[src] & firstSamples (n);
        const Signal p = heard[src] != nullptr ? view (heard[src]->lanes) : port[src];
        if (mask == 0 || p == silence)
            continue;
        if (count == 0 && mask == firstSamples (n))
        {
            first = p;
            ++count;
            continue;
        }
        if (count == 1 && first != view (wet))
        {
            for (int s = 0; s < n; ++s)
            {
                wet.left[s] = first.left[s];
                wet.right[s] = first.right[s];
            }
        }
        else if (count == 0)
        {
            for (int s = 0; s < n; ++s)
                wet.left[s] = wet.right[s] = 0.0f;
        }
        if (mask == firstSamples (n))
        {
            for (int s = 0; s < n; ++s)
            {
                wet.left[s] += p.left[s];
                wet.right[s] += p.right[s];
            }
        }
        else
        {
            for (int s = 0; s < n; ++s)
                if ((mask >> s) & 1u)
                {
                    wet.left[s] += p.left[s];
                    wet.right[s] += p.right[s];
                }
        }
        first = view (wet);
        ++count;
    }
    return first;
}

// The sum of module m's sources: silent sources add nothing, a single one is read where it lies.
Signal Engine::sumOf (int m, const GraphPorts<Signal>& port, int n) noexcept
{
    const auto i = (std::size_t) m;
    Lanes& sum = sums[i];
    Signal s = silence;
    int count = 0;
    for (int k = 0; k < compiled.sourceCount[i]; ++k)
    {
        const Signal p = port[(std::size_t) compiled.sources[i][(std::size_t) k]];
        if (p == silence)
            continue;
        if (count++ == 0)
        {
            s = p;
            continue;
        }
        for (int j = 0; j < n; ++j)
        {
            sum.left[j] = s.left[j] + p.left[j];
            sum.right[j] = s.right[j] + p.right[j];
        }
        s = view (sum);
    }
    return s;
}

// What the output hears of module m's sources, where a fade reaches one of them (else nullptr, and
// their flags tell it). Summed as the flags would sum them once settled: an unprocessed source is
// heard as far as another one counts as processed.
const Heard* Engine::heardOfSources (int m, const GraphPorts<Signal>& port, const GraphPorts<SampleMask>& flag,
                                     const GraphPorts<const Heard*>& heard, int n) noexcept
{
    const auto index = (std::size_t) m;
    const int count = compiled.sourceCount[index];
    const auto& sources = compiled.sources[index];
    bool reached = false;
    for (int k = 0; k < count; ++k)
        reached = reached || heard[(std::size_t) sources[(std::size_t) k]] != nullptr;
    if (! reached)
        return nullptr;
    for (int i = 0; i < n; ++i)
    {
        std::array<float, 7> soft {};
        float most = 0.0f, next = 0.0f; // the two largest
        for (int k = 0; k < count; ++k)
        {
            const auto s = (std::size_t) sources[(std::size_t) k];
            const float f = heard[s] != nullptr ? heard[s]->soft.left[i] : ((flag[s] >> i) & 1u) != 0 ? 1.0f : 0.0f;
            soft[(std::size_t) k] = f;
            next = f > most ? most : std::max (next, f);
            most = std::max (most, f);
        }
        float left = 0.0f, right = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            const auto s = (std::size_t) sources[(std::size_t) k];
            const Stereo v = port[s].at (i);
            const float f = soft[(std::size_t) k];
            const Stereo h = heard[s] != nullptr ? Stereo { heard[s]->lanes.left[i], heard[s]->lanes.right[i] } : f != 0.0f ? v : Stereo {};
            const float others = f == most ? next : most;
            left += h.left + (v.left - h.left) * others;
            right += h.right + (v.right - h.right) * others;
        }
        sourcesHeard.lanes.left[i] = left;
        sourcesHeard.lanes.right[i] = right;
        sourcesHeard.soft.left[i] = sourcesHeard.soft.right[i] = most;
    }
    return &sourcesHeard;
}

// What the output hears of a port after a fade reached its input (`sourceHeard`): the same where it
// passes its input on; where it processes (its own flags) all of `value`, elsewhere as far as its
// input counts.
void Engine::heardAfter (Signal value, bool passing, const Heard& sourceHeard, Heard& out, int n) const noexcept
{
    if (passing)
    {
        out = sourceHeard;
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const float f = ((ownFlags >> i) & 1u) != 0 ? 1.0f : sourceHeard.soft.left[i];
        out.lanes.left[i] = value.left[i] * f;
        out.lanes.right[i] = value.right[i] * f;
        out.soft.left[i] = out.soft.right[i] = f;
    }
}
} // namespace velmorafx
