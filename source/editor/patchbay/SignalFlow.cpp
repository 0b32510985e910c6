#include "SignalFlow.h"

#include <functional>
#include <optional>

#include "PanelGeometry.h"

namespace panel
{
namespace
{
using velmorafx::inputPort;
using velmorafx::numPorts;
using velmorafx::outputPort;

bool hasInsert (int module) noexcept { return module <= 2 || module == 5; }

// Whether what comes into module m comes out of it.
bool passes (int m, const ModuleUse& use) noexcept
{
    if (! hasInsert (m))
        return ! use.on || use.level > 0.0f;
    if (! use.on)
        return use.insert;
    return use.amount * use.level > 0.0f || (use.insert && (1.0f - use.amount) * use.level > 0.0f);
}
} // namespace

SignalFlow signalFlow (const velmorafx::Patch& patch, const std::array<ModuleUse, velmorafx::numModules>& modules)
{
    // Per port: whether it carries signal, and whether the output counts it (the engine's flag: the
    // bare input does not count, a module's own output or an insert's does). The patch is free of
    // loops, so these follow the cables back to the input without end.
    std::array<std::optional<bool>, numPorts> carriesMemo, countsMemo, leadsOutMemo;
    std::function<bool (int)> carries = [&] (int port) -> bool {
        if (port == inputPort)
            return true;
        if (! carriesMemo[(size_t) port])
        {
            bool in = false;
            for (int s = 0; s < numPorts && ! in; ++s)
                in = patch.connects (s, port) && carries (s);
            carriesMemo[(size_t) port] = in && passes (port, modules[(size_t) port]);
        }
        return *carriesMemo[(size_t) port];
    };
    std::function<bool (int)> counts = [&] (int port) -> bool {
        if (port == inputPort)
            return false;
        if (! countsMemo[(size_t) port])
        {
            const auto& use = modules[(size_t) port];
            bool fromSources = false, in = false;
            for (int s = 0; s < numPorts; ++s)
                if (patch.connects (s, port))
                {
                    fromSources = fromSources || counts (s);
                    in = in || carries (s);
                }
            countsMemo[(size_t) port] = hasInsert (port) ? use.insert || (use.on && in) : fromSources || (use.on && use.amount > 0.0f);
        }
        return *countsMemo[(size_t) port];
    };
    // Whether signal at port's output reaches the output audibly.
    std::function<bool (int)> leadsOut = [&] (int port) -> bool {
        if (! leadsOutMemo[(size_t) port])
        {
            bool out = false;
            for (int d = 0; d < numPorts && ! out; ++d)
                if (patch.connects (port, d))
                    out = d == outputPort ? counts (port) : passes (d, modules[(size_t) d]) && leadsOut (d);
            leadsOutMemo[(size_t) port] = out;
        }
        return *leadsOutMemo[(size_t) port];
    };

    SignalFlow flow;
    for (int m = 0; m < velmorafx::numModules; ++m)
        flow.off[(size_t) m] = ! modules[(size_t) m].on;
    for (int s = 0; s < numPorts; ++s)
        for (int d = 0; d < numPorts; ++d)
            if (patch.connects (s, d))
            {
                const bool audible = carries (s)
                                     && (d == outputPort ? counts (s) : passes (d, modules[(size_t) d]) && leadsOut (d));
                if (! audible)
                    flow.quiet.connect (s, d);
            }
    return flow;
}

juce::Rectangle<float> faceplateBox (int module) noexcept
{
    int column = 0;
    while (column < 5 && columnModule (column) != module)
        ++column;
    const float left = toImageX (columnX (column) - columnHalfWidth) + plateGap;
    const float right = toImageX (columnX (column) + columnHalfWidth) - plateGap;
    return { left, plateTop, right - left, plateBottom - plateTop };
}
} // namespace panel
