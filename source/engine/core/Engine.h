#pragma once

#include <cstddef>
#include <array>
#include <cstdint>

#include "CompiledRouting.h"
#include "Ducker.h"
#include "FrameGains.h"
#include "Heard.h"
#include "LatencyAlignment.h"
#include "Modules.h"
#include "Pass.h"
#include "Patch.h"
#include "Ramp.h"
#include "RoutingFade.h"
#include "Settings.h"
#include "Stereo.h"
#include "TailGate.h"
#include "TailLength.h"

namespace velmorafx
{
// The whole signal path: all module state, the routing and the frame around it. Used by the audio
// thread only; nothing here allocates after prepare().
class Engine
{
public:
    // Every output sample, dry or wet, leaves this many samples after its input: the latest module
    // needs them, and whatever does not pass through it waits as long.
    static constexpr int latency = Modules::latency();

    Engine();

    // Sizes every memory for the sample rate, applies a waiting routing, clears all signal state
    // and snaps every smoother to `snapshot` so playback starts without a ramp. Allocates.
    void prepare (float sampleRate, const Settings& snapshot);

    // Asks for a new routing. A valid routing different from the one playing (or waiting) replaces
    // it through a 5 ms fade-out and fade-in of the wet signal; an invalid one is ignored.
    void requestPatch (const Patch& patch) noexcept { routingFade.request (patch); }

    // One block: update, the filter's block step, then the graph and the frame over passes of at most
    // passLength samples, on both channels in place.
    void process (float* left, float* right, int numSamples, const Settings& settings, float bpm) noexcept;

    // Turns a snapshot into coefficients, time targets, tails and duck rates for the coming block.
    void update (const Settings& settings, float bpm) noexcept;
    // Clears all signal memory; coefficients, smoothers, tails and routing stay until the next block,
    // which starts afresh (see start()).
    void reset() noexcept;

    const CompiledRouting& routing() const noexcept { return compiled; }
    const Patch& activePatch() const noexcept { return routingFade.active(); }
    // The modules' levels as the last update limited them (0 … +6 dB, unity for a non-finite one).
    const std::array<float, numModules>& moduleLevels() const noexcept { return levels; }
    float tempo() const noexcept { return bpm; }
    float sampleRate() const noexcept { return rate; }
    // An offline render keeps no deadline: longer delay lines then take over within one block,
    // where playing live moves them in parts over several (LineMove).
    void setOffline (bool isOffline) noexcept { offline = isOffline; }
    std::int64_t tailLength (int module) const noexcept { return controls[(std::size_t) module].gate.length; }
    std::int64_t remainingTail (int module) const noexcept { return controls[(std::size_t) module].gate.tail; }
    const Delay& delay (int n) const noexcept { return modules.delay (n); }
    // Where longer lines for delay n come in from off the audio thread (LineGrowth).
    LineHandover& lineHandover (int n) noexcept { return modules.delay (n).lineHandover(); }

private:
    struct ModuleControl
    {
        float amount = 0.0f;
        float insert = 0.0f;
        float on = 0.0f;
        float level = 1.0f;
        TailGate gate;
    };

    void compile() noexcept;
    bool reachable (int from, int to, int depth) const noexcept;
    void runPass (float* left, float* right, int n) noexcept;
    Signal graph (Signal input, int n) noexcept;
    Signal sumOf (int m, const GraphPorts<Signal>& port, int n) noexcept;
    Signal runUngated (int m, Signal sum, Signal unprocessed, SampleMask& flag, const Heard* sourceHeard, int n) noexcept;
    const Heard* heardOfSources (int m, const GraphPorts<Signal>& port, const GraphPorts<SampleMask>& flag,
                                 const GraphPorts<const Heard*>& heard, int n) noexcept;
    void heardAfter (Signal value, bool passing, const Heard& sourceHeard, Heard& out, int n) const noexcept;
    Signal blend (Signal sum, Lanes& out, SampleMask& flag, int n) noexcept;
    Signal runGated (int m, Signal sum, SampleMask& flag, int n) noexcept;
    void runInTurns (int m, Signal in, Lanes& out, SampleMask running, int n) noexcept;
    bool mayRun (int m) const noexcept;
    // Whether module m runs in the routing: switched on or still fading out, and active in it.
    bool runs (int m) const noexcept
    {
        return (settings.on[(std::size_t) m] || controls[(std::size_t) m].on > 0.0f) && compiled.active[(std::size_t) m];
    }
    bool unchangedSinceUpdate (const Settings& snapshot, float hostBpm) const noexcept;
    void snapSmoothers() noexcept;
    void snapStart() noexcept;
    void start() noexcept;

    Modules modules;
    TailLengths tailLengths;
    Ducker ducker;
    FrameGains frame;

    CompiledRouting compiled;
    LatencyAlignment alignment;
    std::array<ModuleControl, numModules> controls {};

    RoutingFade routingFade;
    bool startPending = false; // the first block after a reset starts afresh (start())

    // The snapshot and tempo the last update was made from, and what it derived from them.
    Settings settings;
    float updatedBpm = 0.0f;
    std::array<float, numModules> levels {};
    bool updated = false;
    FrameGains::Targets frameTargets;
    std::array<float, 2> gainsDb { 0.0f, 0.0f }; // the input and output gains frameTargets holds
    float rate = 48000.0f;
    bool offline = false;
    float bpm = 120.0f;
    float smoothStep = 0.0f; // 10 ms

    // A pass's signals: the conditioned input, the graph's input, each module's output and summed
    // input, a gated module's input, and the wet sum.
    Lanes input, graphInput, moduleInput, wet;
    std::array<Lanes, numModules> outputs, sums;
    // What the output hears of each module's port while a fade reaches it (Heard.h), and of a
    // module's sources.
    std::array<Heard, numModules> heards;
    Heard sourcesHeard;
    SampleMask ownFlags = 0; // the samples the module just run processed itself
    bool passedOn = false;   // whether the module without an insert switch just run passed its input on
    // A pass's smoothed values: the ducker's gains, and the module being run's amount, level,
    // switches and the gains made of them.
    Ramp amountRamp, levelRamp, insertRamp, onRamp, passGain, inputGain, wetGain;
    alignas (16) float duckGains[passLength];
    // The last port a gated module's input was checked for audible samples in this pass.
    struct Scan
    {
        const float* left = nullptr;
        bool audible = false;
    };
    Scan lastScan;
};
} // namespace velmorafx
