#pragma once

#include <array>
#include <cstddef>

#include "Modules.h"
#include "Patch.h"

namespace velmorafx
{
// What every layer knows of a module, one row per module port in port order: the parameters, the
// snapshot, the saved state, the setups, the host's texts, the patch bay and the panel read it here.
// Whether a module has an insert switch is its contract's (Modules.h): the switch belongs to the
// gate, and the row only carries it on.
struct ModuleRow
{
    Port port;
    const char* name;  // as the host and the panel show it
    bool insertSwitch; // insert use (dry/wet and bypass inside the module) or return use
    int panelColumn;   // the faceplate's column on the panel, 0 at the left
};

namespace moduletable
{
constexpr ModuleRow row (Port port, const char* name, int panelColumn) noexcept
{
    return { port, name, Modules::gated (port), panelColumn };
}
} // namespace moduletable

inline constexpr std::array<ModuleRow, numModules> moduleTable {
    moduletable::row (delay1Port, "Delay 1", 2),       moduletable::row (delay2Port, "Delay 2", 3),
    moduletable::row (reverbPort, "Reverb", 4),        moduletable::row (filterPort, "Filter", 0),
    moduletable::row (distortionPort, "Distortion", 1), moduletable::row (doublingPort, "Doubling", 5),
};

constexpr const ModuleRow& moduleRow (int m) noexcept { return moduleTable[(std::size_t) m]; }

// The name of a routing port: its module's, or the input or output stage's.
constexpr const char* portName (int port) noexcept
{
    return port < numModules ? moduleRow (port).name : port == inputPort ? "Input" : "Output";
}

// How many modules have an insert switch, and the place of module m's among them (the order of the
// insert parameters).
constexpr int insertSwitchCount() noexcept
{
    int count = 0;
    for (const auto& r : moduleTable)
        count += r.insertSwitch ? 1 : 0;
    return count;
}
constexpr int insertSwitchRank (int m) noexcept
{
    int rank = 0;
    for (int k = 0; k < m; ++k)
        rank += moduleRow (k).insertSwitch ? 1 : 0;
    return rank;
}

// The module whose faceplate stands in panel column `column`.
constexpr int moduleInColumn (int column) noexcept
{
    for (const auto& r : moduleTable)
        if (r.panelColumn == column)
            return r.port;
    return -1;
}

static_assert ([] {
    std::array<bool, numModules> columnTaken {};
    for (int m = 0; m < numModules; ++m)
    {
        const auto& r = moduleRow (m);
        if (r.port != m || r.panelColumn < 0 || r.panelColumn >= numModules || columnTaken[(std::size_t) r.panelColumn])
            return false;
        columnTaken[(std::size_t) r.panelColumn] = true;
    }
    return true;
}(), "one row per module port, in port order, each in a column of its own");
} // namespace velmorafx
