// A routing compiled for the graph: the evaluation order, which modules are active and where each
// takes its sources from, then aligned to the latency of what runs in it.

#include "Engine.h"

#include <cstddef>

namespace velmorafx
{
void Engine::compile() noexcept
{
    compiled = {};
    const Patch& patch = routingFade.active();
    patch.evaluationOrder (compiled.order);
    for (int m = 0; m < numModules; ++m)
    {
        compiled.active[(std::size_t) m] = reachable (inputPort, m, 0) && reachable (m, outputPort, 0);
        for (int s = 0; s <= inputPort; ++s)
            if (patch.connects (s, m))
                compiled.sources[(std::size_t) m][(std::size_t) compiled.sourceCount[(std::size_t) m]++] = s;
    }
    for (int s = 0; s <= inputPort; ++s)
        if (patch.connects (s, outputPort))
            compiled.outputSources[(std::size_t) compiled.outputSourceCount++] = s;

    alignment.align (compiled, modules, [this] (int m) { return runs (m); });
}

bool Engine::reachable (int from, int to, int depth) const noexcept
{
    if (depth > 7)
        return false;
    if (from == to)
        return true;
    for (int b = 0; b < numPorts; ++b)
        if (routingFade.active().connects (from, b) && reachable (b, to, depth + 1))
            return true;
    return false;
}
} // namespace velmorafx
