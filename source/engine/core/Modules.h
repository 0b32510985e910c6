#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

#include "Delay.h"
#include "Distortion.h"
#include "Doubler.h"
#include "Filter.h"
#include "Pass.h"
#include "Patch.h"
#include "Reverb.h"
#include "Settings.h"

namespace velmorafx
{
// How the frame runs a module. A gated module has an insert switch and a tail gate: it runs over the
// spans of a pass in which its input is audible or its tail lasts (`process (in, out, from, to)`) and
// rests in the others. An ungated one runs over every whole pass while switched on
// (`process (in, out, n)`) and passes its input on while off. Its output is `latency` samples late.
// A module whose update is costly may be left out of date while it cannot run.
template <typename Module>
struct Contract
{
    static constexpr bool gated = true;
    static constexpr int latency = 0;
    static constexpr bool updatedOnlyToRun = false;
};
template <>
struct Contract<Filter>
{
    static constexpr bool gated = false;
    static constexpr int latency = 0;
    static constexpr bool updatedOnlyToRun = false;
};
template <>
struct Contract<Distortion>
{
    static constexpr bool gated = false;
    static constexpr int latency = Distortion::latency;
    static constexpr bool updatedOnlyToRun = false;
};
template <>
struct Contract<Reverb>
{
    static constexpr bool gated = true;
    static constexpr int latency = 0;
    static constexpr bool updatedOnlyToRun = true;
};

// The modules in port order.
using ModuleTuple = std::tuple<Delay, Delay, Reverb, Filter, Distortion, Doubler>;
static_assert (std::tuple_size_v<ModuleTuple> == numModules, "one module per module port");

namespace ports
{
// One value of every module's contract, in port order.
template <typename Trait, std::size_t... P>
constexpr auto byPort (Trait trait, std::index_sequence<P...>)
{
    return std::array { trait (Contract<std::tuple_element_t<P, ModuleTuple>> {})... };
}
template <typename Trait>
constexpr auto byPort (Trait trait)
{
    return byPort (trait, std::make_index_sequence<numModules> {});
}
inline constexpr auto gated = byPort ([] (auto c) { return decltype (c)::gated; });
inline constexpr auto latency = byPort ([] (auto c) { return decltype (c)::latency; });
inline constexpr auto updatedOnlyToRun = byPort ([] (auto c) { return decltype (c)::updatedOnlyToRun; });
} // namespace ports

// The modules, each reached through its contract and the few steps below, so that the frame runs
// every port alike without asking which module it holds. A module is added to ModuleTuple, with its
// contract here and its row in the module table (ModuleTable.h).
class Modules
{
public:
    static constexpr bool gated (int m) noexcept { return ports::gated[(std::size_t) m]; }
    static constexpr int latency (int m) noexcept { return ports::latency[(std::size_t) m]; }
    // How late the frame's output is: that of the latest module.
    static constexpr int latency() noexcept
    {
        int longest = 0;
        for (const int l : ports::latency)
            longest = l > longest ? l : longest;
        return longest;
    }

    Modules();

    // Sizes every memory for the sample rate and clears it, the delays' lines for what `s` reads at
    // `bpm`. Allocates.
    void prepare (float sampleRate, const Settings& s, float bpm);
    // At the start of a block of `blockLength` samples: the delays move into longer lines made off
    // the audio thread, if any are on offer (Delay::takeOfferedLines).
    void takeOfferedLines (int blockLength, LineTaking taking) noexcept;
    // Clears every module's signal memory, or module m's.
    void reset() noexcept;
    void reset (int m) noexcept;

    // Per block whose controls or tempo changed: each module's coefficients and targets from the
    // snapshot at `bpm`, and the share of each module's input that enters it. A module updated only
    // to run is left out of date unless it `mayRun` in the block.
    void update (const Settings& s, float bpm, float sampleRate, const std::array<bool, numModules>& mayRun) noexcept;
    // The modules left out of date by the last update, one bit per port.
    unsigned outOfDate() const noexcept { return stale; }
    // Per host block, after the update (whether or not it ran): what a module steps once a block,
    // for the block's length and whether the module runs in it (`runs (m)`).
    template <typename Runs>
    void beginBlock (const Settings& s, bool unchanged, int numSamples, Runs runs) noexcept
    {
        each ([&] (auto& module, int m) { blockStep (module, m, s, unchanged, numSamples, runs); });
    }
    // A restart lands every time on its target.
    void snapStart() noexcept;

    float feed (int m) const noexcept { return feeds[(std::size_t) m]; }

    // Samples from … to − 1 of module m (from 0 for an ungated module).
    void run (int m, Signal in, Lanes& out, int from, int to) noexcept
    {
        at (m, [&] (auto& module) {
            if constexpr (Contract<std::decay_t<decltype (module)>>::gated)
                module.process (in, out, from, to);
            else
                module.process (in, out, to);
        });
    }
    // n samples in which module m does not run: the delay times glide and the doubler's oscillator
    // turns all the same.
    void idle (int m, int n) noexcept
    {
        at (m, [n] (auto& module) { idleModule (module, n); });
    }
    // n samples in which module m rests for lack of input: it idles, the delays' lines take the
    // silence they hear, and the doubler's next start takes its voice times at once.
    void rest (int m, int n) noexcept
    {
        at (m, [n] (auto& module) { restModule (module, n); });
    }

    const Delay& delay (int n) const noexcept { return n == 0 ? std::get<delay1Port> (modules) : std::get<delay2Port> (modules); }
    Delay& delay (int n) noexcept { return n == 0 ? std::get<delay1Port> (modules) : std::get<delay2Port> (modules); }

private:
    // What the contract's steps are for each module; a module without one of them takes no step.
    static void idleModule (Delay& d, int n) noexcept { d.glide (n); }
    static void idleModule (Doubler& d, int n) noexcept { d.turn (n); }
    template <typename Module>
    static void idleModule (Module&, int) noexcept
    {
    }
    static void restModule (Delay& d, int n) noexcept { d.rest (n); }
    static void restModule (Doubler& d, int n) noexcept
    {
        idleModule (d, n);
        d.stop();
    }
    template <typename Module>
    static void restModule (Module& module, int n) noexcept
    {
        idleModule (module, n);
    }
    // The filter glides its edges once a host block, and skips a block that would change nothing.
    template <typename Runs>
    static void blockStep (Filter& f, int m, const Settings& s, bool unchanged, int numSamples, Runs& runs) noexcept
    {
        const bool running = runs (m);
        if (! (unchanged && f.rests (running, numSamples)))
            f.update (s, running, numSamples);
    }
    template <typename Module, typename Runs>
    static void blockStep (Module&, int, const Settings&, bool, int, Runs&) noexcept
    {
    }

    // Calls f on the module at port m.
    template <typename F, std::size_t... P>
    void at (int m, F&& f, std::index_sequence<P...>) noexcept
    {
        (void) ((m == (int) P && (f (std::get<P> (modules)), true)) || ...);
    }
    template <typename F>
    void at (int m, F&& f) noexcept
    {
        at (m, f, std::make_index_sequence<numModules> {});
    }
    // Calls f (module, port) on every module.
    template <typename F, std::size_t... P>
    void each (F&& f, std::index_sequence<P...>)
    {
        (f (std::get<P> (modules), (int) P), ...);
    }
    template <typename F>
    void each (F&& f)
    {
        each (f, std::make_index_sequence<numModules> {});
    }

    ModuleTuple modules;
    std::array<float, numModules> feeds {};
    unsigned stale = 0;
};
} // namespace velmorafx
