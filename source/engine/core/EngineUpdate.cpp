// Turning a snapshot into what the modules, the tails and the ducker run on for the coming block.

#include "Engine.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "Smoothing.h"
#include "Tempo.h"

namespace velmorafx
{
namespace
{
constexpr float maxLevel = 1.9952623f;
} // namespace

// Most blocks bring the controls of the block before: every coefficient, time target and tail
// length is then still current, unless a module was left out of date while idle and may now run.
bool Engine::unchangedSinceUpdate (const Settings& snapshot, float hostBpm) const noexcept
{
    if (! (updated && hostBpm == updatedBpm && std::memcmp (&snapshot, &settings, settingsBytes) == 0))
        return false;
    for (unsigned stale = modules.outOfDate(); stale != 0; stale &= stale - 1)
        if (mayRun (__builtin_ctz (stale)))
            return false;
    return true;
}

void Engine::update (const Settings& snapshot, float hostBpm) noexcept
{
    settings = snapshot;
    updatedBpm = hostBpm;
    updated = true;
    for (std::size_t m = 0; m < numModules; ++m)
        levels[m] = std::isfinite (settings.level[m]) ? limited (settings.level[m], 0.0f, maxLevel) : 1.0f;

    if (usableTempo (hostBpm))
        bpm = hostBpm;

    std::array<bool, numModules> mayRunNow {};
    for (int m = 0; m < numModules; ++m)
        mayRunNow[(std::size_t) m] = mayRun (m);
    modules.update (settings, bpm, rate, mayRunNow);
    const auto tails = tailLengths (settings, bpm, rate);
    for (std::size_t m = 0; m < numModules; ++m)
        controls[m].gate.length = tails[m];
    ducker.setTimes (rate, settings.recovery);
}

// Whether gated module m can run in the coming block: switched on, fading out, or with some of its
// tail left. Otherwise its input stays silent all block.
bool Engine::mayRun (int m) const noexcept
{
    const auto& c = controls[(std::size_t) m];
    return settings.on[(std::size_t) m] || c.on > 0.0f || c.gate.tail > 0;
}
} // namespace velmorafx
