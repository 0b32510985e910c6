#include "Modules.h"

#include "DelayLines.h"
#include "DelayTiming.h"

namespace velmorafx
{
namespace
{
// Each module's memory for the sample rate; a delay's lines hold what the snapshot reads at `bpm`.
void prepareModule (Delay& d, int port, float sampleRate, const Settings& s, float bpm)
{
    d.prepare (sampleRate, lineLengthFor (neededLineLength (s, port, bpm, sampleRate), sampleRate));
}
template <typename Module>
void prepareModule (Module& module, int, float sampleRate, const Settings&, float)
{
    module.prepare (sampleRate);
}

// Each module's update from a snapshot; returns the share of its input that enters it.
float updateModule (Delay& d, int port, const Settings& s, float bpm, float sampleRate) noexcept
{
    const DelayRequest r = delayRequest (s, port, bpm, sampleRate);
    d.update (r.voicing, r.tone, r.feedback, r.spatial, (float) r.time);
    return r.feed;
}
float updateModule (Reverb& r, int, const Settings& s, float, float) noexcept
{
    r.update (s);
    return 1.0f;
}
// The filter updates once a host block (Modules::beginBlock).
float updateModule (Filter&, int, const Settings&, float, float) noexcept { return 1.0f; }
float updateModule (Distortion& d, int, const Settings& s, float, float) noexcept
{
    d.update (s.driveMode, s.drive);
    return 1.0f;
}
float updateModule (Doubler& d, int, const Settings& s, float, float) noexcept
{
    d.update (s);
    return 1.0f;
}

void snapModule (Delay& d) noexcept { d.snapTime(); }
void snapModule (Filter& f) noexcept { f.snapStart(); }
template <typename Module>
void snapModule (Module&) noexcept
{
}
} // namespace

// Delay 1 darkens its plain feedback path more than Delay 2; until an update, every input enters whole.
Modules::Modules()
{
    std::get<delay1Port> (modules).darkerPlainLoop = true;
    feeds.fill (1.0f);
}

void Modules::prepare (float sampleRate, const Settings& s, float bpm)
{
    each ([&] (auto& module, int m) { prepareModule (module, m, sampleRate, s, bpm); });
}

void Modules::takeOfferedLines (int blockLength, LineTaking taking) noexcept
{
    for (const int n : { 0, 1 })
        delay (n).takeOfferedLines (blockLength, taking);
}

void Modules::reset() noexcept
{
    each ([] (auto& module, int) { module.reset(); });
}

void Modules::reset (int m) noexcept
{
    at (m, [] (auto& module) { module.reset(); });
}

void Modules::update (const Settings& s, float bpm, float sampleRate, const std::array<bool, numModules>& mayRun) noexcept
{
    stale = 0;
    each ([&] (auto& module, int m) {
        if (ports::updatedOnlyToRun[(std::size_t) m] && ! mayRun[(std::size_t) m])
            stale |= 1u << m;
        else
            feeds[(std::size_t) m] = updateModule (module, m, s, bpm, sampleRate);
    });
}

void Modules::snapStart() noexcept
{
    each ([] (auto& module, int) { snapModule (module); });
}
} // namespace velmorafx
