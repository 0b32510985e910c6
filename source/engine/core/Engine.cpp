// The engine's life and its block: preparing, restarting, and each block run in passes through the
// routing fade, the graph and the frame.

#include "Engine.h"

#include <algorithm>
#include <cmath>

#include "EngineParts.h"
#include "Smoothing.h"

namespace velmorafx
{
namespace
{
float sanitised (float x) noexcept { return std::isfinite (x) ? x : 0.0f; }
} // namespace

Engine::Engine()
{
    smoothStep = smoothingStep (0.010f, rate);
}

void Engine::prepare (float sampleRate, const Settings& snapshot)
{
    rate = sampleRate;
    smoothStep = smoothingStep (0.010f, rate);

    // Lines for the snapshot at the slower of the tempo the first block assumes and the last one heard.
    modules.prepare (rate, snapshot, std::min (bpm, 120.0f));

    routingFade.takeOverNow();

    reset();
    update (snapshot, 120.0f);
    snapSmoothers();
    compile(); // aligned to the latency of what the snapshot switches on
}

void Engine::snapSmoothers() noexcept
{
    for (std::size_t m = 0; m < numModules; ++m)
    {
        controls[m].amount = settings.amount[m];
        controls[m].level = levels[m];
        controls[m].insert = settings.insert[m] ? 1.0f : 0.0f;
        controls[m].on = settings.on[m] ? 1.0f : 0.0f;
    }
    frame.mix = settings.mix;
    frame.inGain = std::pow (10.0f, settings.input / 20.0f);
    frame.outGain = std::pow (10.0f, settings.output / 20.0f);
    frame.returnBlend = settings.returnMode ? 1.0f : 0.0f;
    snapStart();
}

// A restart begins in the bypass state it is asked for, and with the delay times at their targets so
// that the first echo lands on its sample.
void Engine::snapStart() noexcept
{
    frame.bypass = settings.bypass ? 1.0f : 0.0f;
    modules.snapStart();
}

// Nothing has sounded since the restart, so there is nothing to fade from: what was set in between
// (a program, a restored state, cables, the host's tempo and its own bypass, which arrive only with
// the first block) plays from the first sample as it plays afterwards. A routing asked for takes
// over at once, and every smoother starts at its target.
void Engine::start() noexcept
{
    startPending = false;
    snapSmoothers();
    routingFade.takeOverNow();
    // Aligned to the latency of what is switched on now, at once: nothing after the distortion has
    // anything to hold still for.
    compile();
}

void Engine::reset() noexcept
{
    startPending = true;
    modules.reset();
    for (auto& c : controls)
        c.gate.tail = 0;
    ducker.reset();
    alignment.clear();
}

void Engine::process (float* left, float* right, int numSamples, const Settings& snapshot, float hostBpm) noexcept
{
    // Right after prepare nothing has been written into the lines, so longer ones are swapped in
    // whole, and the first block snaps the delay times to what the lines can then hold.
    modules.takeOfferedLines (numSamples, startPending ? LineTaking::fresh : offline ? LineTaking::whole : LineTaking::inParts);
    const bool unchanged = unchangedSinceUpdate (snapshot, hostBpm);
    if (! unchanged)
        update (snapshot, hostBpm);
    if (startPending)
        start();
    alignment.followSwitches (compiled, modules, [this] (int m) { return runs (m); });
    modules.beginBlock (settings, unchanged, numSamples, [this] (int m) { return runs (m); });

    if (settings.input != gainsDb[0] || settings.output != gainsDb[1])
    {
        gainsDb = { settings.input, settings.output };
        frameTargets.inGain = std::pow (10.0f, settings.input / 20.0f);
        frameTargets.outGain = std::pow (10.0f, settings.output / 20.0f);
    }
    frameTargets.mix = settings.mix;
    frameTargets.bypass = settings.bypass;
    frameTargets.returnMode = settings.returnMode;
    for (int start = 0; start < numSamples;)
    {
        int n = alignment.passLength (std::min (passLength, numSamples - start));
        // Every pass runs one compiled routing: one that takes over starts a pass of its own.
        bool tookOver = false;
        n = routingFade.follow (n, rate, tookOver);
        if (tookOver)
            compile();
        runPass (left + start, right + start, n);
        start += n;
    }
}

void Engine::runPass (float* left, float* right, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        input.left[i] = sanitised (left[i]);
        input.right[i] = sanitised (right[i]);
    }
    const Signal x = view (input);
    frame.follow (frameTargets, smoothStep, n);

    Signal wetSum = graph (frame.graphInput (x, graphInput, n), n);
    alignment.passed (n);
    const bool undamped = ducker.follow (x, frame.inRamp, settings.duck, smoothStep, duckGains, n);
    const Ramp& fade = routingFade.gain();
    if (wetSum != silence && ! (undamped && fade.steady))
    {
        for (int i = 0; i < n; ++i)
        {
            const float g = (undamped ? 1.0f : duckGains[i]) * fade[i];
            wet.left[i] = wetSum.left[i] * g;
            wet.right[i] = wetSum.right[i] * g;
        }
        wetSum = view (wet);
    }
    frame.mixOut (alignment.dry (x, n), alignment.wet (wetSum, n), frameTargets, left, right, n);
}
} // namespace velmorafx
