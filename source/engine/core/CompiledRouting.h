#pragma once

#include <array>

#include "Patch.h"

namespace velmorafx
{
// A routing compiled for the graph: evaluation order, activity and source lists. A source numbered
// numPorts + p is port p delayed beside a module with latency (LatencyAlignment rewrites the lists so).
struct CompiledRouting
{
    std::array<int, numModules> order {};
    std::array<bool, numModules> active {};
    std::array<int, numModules> sourceCount {};
    std::array<std::array<int, 7>, numModules> sources {};
    std::array<int, 7> outputSources {};
    int outputSourceCount = 0;
};

// What the graph holds per port over a pass: port p at p, and port p delayed at numPorts + p.
template <typename T>
using GraphPorts = std::array<T, 2 * numPorts>;
} // namespace velmorafx
