#include "Engine.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>

#include "Smoothing.h"

namespace velmorafx
{
namespace
{
constexpr float maxLevel = 1.9952623f;
constexpr float audibleGain = 0.000001f;

// What a port carries when its module is outside the routing or asleep.
const Lanes silentLanes {};
const Signal silence = view (silentLanes);

float sanitised (float x) noexcept { return std::isfinite (x) ? x : 0.0f; }

// The samples of a pass in which a smoothed gain is above `audibleGain`.
SampleMask audibleSamples (const Ramp& gain, int n) noexcept
{
    if (gain.steady)
        return gain.value > audibleGain ? firstSamples (n) : 0;
    SampleMask mask = 0;
    for (int i = 0; i < n; ++i)
        if (gain.at[i] > audibleGain)
            mask |= SampleMask { 1 } << i;
    return mask;
}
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

    if (patchPending)
    {
        active = pending;
        patchPending = false;
    }
    patchFade = 1.0f;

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
    if (patchPending)
    {
        active = pending;
        patchPending = false;
    }
    // Aligned to the latency of what is switched on now, at once: nothing after the distortion has
    // anything to hold still for.
    compile();
    patchFade = 1.0f;
}

void Engine::requestPatch (const Patch& patch) noexcept
{
    const Patch& target = patchPending ? pending : active;
    if (patch != target && patch.valid())
    {
        pending = patch;
        patchPending = true;
    }
}

// Most blocks bring the controls of the block before: every coefficient, time target and tail
// length is then still current, unless a module was left out of date while idle and may now run.
bool Engine::current (const Settings& snapshot, float hostBpm) const noexcept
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

    if (std::isfinite (hostBpm) && hostBpm >= 20.0f && hostBpm <= 400.0f)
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

void Engine::reset() noexcept
{
    startPending = true;
    pausedFor = 0;
    modules.reset();
    for (auto& c : controls)
        c.gate.tail = 0;
    ducker.reset();
    for (auto& d : portDelays)
        d.clear();
    for (auto& d : lateInputs)
        d.clear();
    for (auto& d : heardPortDelays)
        d.clear();
    for (auto& d : heardWaits)
        d.clear();
    dryDelay.clear();
    wetDelay.clear();
    wetPending = 0;
}

void Engine::compile() noexcept
{
    compiled = {};
    active.evaluationOrder (compiled.order);
    for (int m = 0; m < numModules; ++m)
    {
        compiled.active[(std::size_t) m] = reachable (inputPort, m, 0) && reachable (m, outputPort, 0);
        for (int s = 0; s <= inputPort; ++s)
            if (active.connects (s, m))
                compiled.sources[(std::size_t) m][(std::size_t) compiled.sourceCount[(std::size_t) m]++] = s;
    }
    for (int s = 0; s <= inputPort; ++s)
        if (active.connects (s, outputPort))
            compiled.outputSources[(std::size_t) compiled.outputSourceCount++] = s;

    alignToLatency (runningWithLatency());
}

// The modules with latency that run in the routing (switched on or still fading out, active there),
// one bit per port.
unsigned Engine::runningWithLatency() const noexcept
{
    unsigned mask = 0;
    for (int m = 0; m < numModules; ++m)
        if (Modules::latency (m) > 0 && (settings.on[(std::size_t) m] || controls[(std::size_t) m].on > 0.0f)
            && compiled.active[(std::size_t) m])
            mask |= 1u << m;
    return mask;
}

// Which ports are late (a module with latency in `lateSet` lies on their way from the input), and
// where a late module or the output takes an early source through its port's delay. A module with
// latency not in `lateSet` passes its input as it comes and nothing is late on its account. The
// delays start empty: a new routing fades in from silence, and a module with latency switched on
// starts from silence.
void Engine::alignToLatency (unsigned lateSet) noexcept
{
    compiled.lateModules = lateSet;
    compiled.runningLate = runningWithLatency();
    compiled.late = {};
    compiled.delayed = {};
    auto alignSources = [this] (int* sources, int count) {
        bool late = false;
        for (int k = 0; k < count; ++k)
        {
            sources[k] %= numPorts;
            late = late || compiled.late[(std::size_t) sources[k]];
        }
        for (int k = 0; k < count && late; ++k)
            if (! compiled.late[(std::size_t) sources[k]])
            {
                compiled.delayed[(std::size_t) sources[k]] = true;
                sources[k] += numPorts;
            }
        return late;
    };
    for (const int m : compiled.order)
    {
        const auto i = (std::size_t) m;
        if (compiled.active[i])
            compiled.late[i] = alignSources (compiled.sources[i].data(), compiled.sourceCount[i])
                               || ((compiled.lateModules >> m) & 1u) != 0;
    }
    compiled.wetLate = alignSources (compiled.outputSources.data(), compiled.outputSourceCount);
    for (auto& d : portDelays)
        d.clear();
    for (auto& d : heardPortDelays)
        d.clear();
    for (int m = 0; m < numModules; ++m)
        if (Modules::latency (m) > 0)
        {
            lateInputs[(std::size_t) m].clear();
            heardWaits[(std::size_t) m].clear();
            modules.reset (m);
        }
}

// A module with latency switched on puts its paths late at once, and starts from silence. What
// follows it then holds still for the latency (`pausedFor`), while the wet's delay gives out what it
// had already made: it takes up its input where it left it, and nothing it holds jumps in time.
// Switched off, the module keeps its paths late and passes its input as late as its output came (see
// runUngated), so the switch drops nothing that was on its way and nothing after it jumps in time;
// its paths catch up with the input at the next routing change, under that change's fade.
void Engine::followLatencySwitches() noexcept
{
    const unsigned running = runningWithLatency();
    if (running == compiled.runningLate)
        return;
    if ((running & ~compiled.lateModules) != 0)
    {
        alignToLatency (compiled.lateModules | running);
        pausedFor = latency;
        return;
    }
    const unsigned started = running & ~compiled.runningLate;
    compiled.runningLate = running;
    for (int m = 0; m < numModules; ++m)
        if ((started >> m) & 1u)
            modules.reset (m);
}

bool Engine::reachable (int from, int to, int depth) const noexcept
{
    if (depth > 7)
        return false;
    if (from == to)
        return true;
    for (int b = 0; b < numPorts; ++b)
        if (active.connects (from, b) && reachable (b, to, depth + 1))
            return true;
    return false;
}


void Engine::process (float* left, float* right, int numSamples, const Settings& snapshot, float hostBpm) noexcept
{
    // Right after prepare nothing has been written into the lines, so longer ones are swapped in
    // whole, and the first block snaps the delay times to what the lines can then hold.
    modules.takeOfferedLines (numSamples, startPending ? LineTaking::fresh : offline ? LineTaking::whole : LineTaking::inParts);
    const bool unchanged = current (snapshot, hostBpm);
    if (! unchanged)
        update (snapshot, hostBpm);
    if (startPending)
        start();
    followLatencySwitches();
    modules.beginBlock (settings, unchanged, numSamples, [this] (int m) {
        return (settings.on[(std::size_t) m] || controls[(std::size_t) m].on > 0.0f) && compiled.active[(std::size_t) m];
    });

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
        const int n = startPass (std::min (passLength, numSamples - start));
        runPass (left + start, right + start, n);
        start += n;
    }
}

// The routing fade over the coming pass. A routing change completes at the sample where the fade
// reaches 0; it starts a pass of its own, so every pass runs one compiled routing. Returns the
// pass's length.
int Engine::startPass (int n) noexcept
{
    if (pausedFor > 0)
        n = std::min (n, pausedFor);
    if (! patchPending && patchFade == 1.0f)
    {
        fade.hold (1.0f);
        return n;
    }
    const float step = 1.0f / (0.005f * rate);
    fade.steady = false;
    for (int i = 0; i < n; ++i)
    {
        if (patchPending)
        {
            const float next = std::max (patchFade - step, 0.0f);
            if (next == 0.0f)
            {
                if (i > 0)
                    return i;
                active = pending;
                patchPending = false;
                compile();
            }
            patchFade = next;
        }
        else
        {
            patchFade = std::min (patchFade + step, 1.0f);
        }
        fade.at[i] = patchFade;
    }
    return n;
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
    pausedFor = std::max (pausedFor - n, 0);
    const bool undamped = ducker.follow (x, frame.inRamp, settings.duck, smoothStep, duckGains, n);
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
    frame.mixOut (dryDelay.process (x, dry, n), heardWet (wetSum, n), frameTargets, left, right, n);
}

// The dry signal always, and a wet that did not go through the distortion, wait for the distortion's
// latency. When the distortion is switched on, what the wet's delay still holds plays out first.
Signal Engine::heardWet (Signal wetSum, int n) noexcept
{
    if (! compiled.wetLate)
    {
        wetPending = PassDelay::length;
        return wetDelay.process (wetSum, delayedWet, n);
    }
    if (wetPending <= 0)
        return wetSum;
    wetPending -= n;
    const Signal rest = wetDelay.process (silence, delayedWet, n);
    if (wetSum == silence)
        return rest;
    for (int i = 0; i < n; ++i)
    {
        delayedWet.left[i] += wetSum.left[i];
        delayedWet.right[i] += wetSum.right[i];
    }
    return rest;
}

// One pass through the compiled routing: every module in order runs over the pass on the sum of its
// sources. A port's flag marks the samples in which it carries processed signal; the Output takes
// only flagged samples, so a chain of switched-off modules does not leak the dry input into the wet.
Signal Engine::graph (Signal in, int n) noexcept
{
    // Ports numPorts + p: port p delayed, for late modules and the output.
    std::array<Signal, 2 * numPorts> port;
    std::array<SampleMask, 2 * numPorts> flag {};
    std::array<const Heard*, 2 * numPorts> heard {}; // nullptr where the flags tell what is heard
    bool anyHeard = false;                            // whether any port has one yet
    port.fill (silence);
    port[inputPort] = in;
    lastScan = {};
    auto delayPort = [&] (int p) {
        const auto i = (std::size_t) p;
        if (! compiled.delayed[i])
            return;
        heard[i + numPorts] = heardPortDelays[i].process (heard[i], port[i], flag[i], portDelays[i], heards[i + numPorts], n);
        anyHeard = anyHeard || heard[i + numPorts] != nullptr;
        port[i + numPorts] = portDelays[i].process (port[i], delayedPorts[i], n);
        flag[i + numPorts] = portDelays[i].process (flag[i], n);
    };
    delayPort (inputPort);

    for (const int m : compiled.order)
    {
        const auto i = (std::size_t) m;
        auto& c = controls[i];
        if (pausedFor > 0 && compiled.late[i] && Modules::latency (m) == 0)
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
            if (Modules::latency (m) > 0 && ((compiled.lateModules >> m) & 1u) != 0)
                sourceHeard = heardWaits[i].process (sourceHeard, sum, flag[i], lateInputs[i], waitedHeard, n);
            port[i] = runUngated (m, sum, flag[i], sourceHeard, n);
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
Signal Engine::sumOf (int m, const std::array<Signal, 2 * numPorts>& port, int n) noexcept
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

// A module without an insert switch: switched off it passes its input on unchanged (no level
// applied); switched on it runs every sample, blended by amount and scaled by level. The input of a
// late module with latency waits as long, where the amount blends it with the output and while the
// module is switched off. Switched on or off, it fades from the one to the other with its on
// smoother, and what the output hears of it with it (`heards`, from `sourceHeard`: what it hears of
// the module's input, nullptr where the input's flags tell it).
Signal Engine::runUngated (int m, Signal sum, SampleMask& flag, const Heard* sourceHeard, int n) noexcept
{
    const auto index = (std::size_t) m;
    onRamp.followSwitch (controls[index].on, settings.on[index], smoothStep, n);
    const bool on = ! onRamp.steady || onRamp.value == 1.0f;
    passedOn = ! on;
    ownFlags = 0;
    const bool late = ((compiled.lateModules >> m) & 1u) != 0;
    if (! on && ! late)
        return sum;
    Lanes& out = outputs[index];
    Signal unprocessed = sum;
    if (late)
    {
        auto& wait = lateInputs[index];
        unprocessed = wait.process (sum, waitedInputs[index], n);
        flag = wait.process (flag, n);
    }
    if (! on)
        return unprocessed;
    modules.run (m, sum, out, 0, n);
    const SampleMask inputFlags = flag;
    blend (unprocessed, out, flag, n);
    if (onRamp.steady)
        return view (out);

    // Fading: the output hears the same blend of what it hears of the module on (all of it where the
    // module processes, else as far as its input counts) and of its input.
    Heard& h = heards[index];
    for (int i = 0; i < n; ++i)
    {
        const float o = onRamp.at[i];
        const bool processes = ((ownFlags >> i) & 1u) != 0, flagged = ((inputFlags >> i) & 1u) != 0;
        const float inputSoft = sourceHeard != nullptr ? sourceHeard->soft.left[i] : flagged ? 1.0f : 0.0f;
        const float inputLeft = sourceHeard != nullptr ? sourceHeard->lanes.left[i] : flagged ? unprocessed.left[i] : 0.0f;
        const float inputRight = sourceHeard != nullptr ? sourceHeard->lanes.right[i] : flagged ? unprocessed.right[i] : 0.0f;
        const float onSoft = processes ? 1.0f : inputSoft;
        h.lanes.left[i] = o * out.left[i] * onSoft + (1.0f - o) * inputLeft;
        h.lanes.right[i] = o * out.right[i] * onSoft + (1.0f - o) * inputRight;
        h.soft.left[i] = h.soft.right[i] = o * onSoft + (1.0f - o) * inputSoft;
        out.left[i] = o * out.left[i] + (1.0f - o) * unprocessed.left[i];
        out.right[i] = o * out.right[i] + (1.0f - o) * unprocessed.right[i];
    }
    return view (out);
}

// What the output hears of module m's sources, where a fade reaches one of them (else nullptr, and
// their flags tell it). Summed as the flags would sum them once settled: an unprocessed source is
// heard as far as another one counts as processed.
const Heard* Engine::heardOfSources (int m, const std::array<Signal, 2 * numPorts>& port, const std::array<SampleMask, 2 * numPorts>& flag,
                                     const std::array<const Heard*, 2 * numPorts>& heard, int n) noexcept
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

// A module's output `out` blended with its input by amount and scaled by level.
Signal Engine::blend (Signal sum, Lanes& out, SampleMask& flag, int n) noexcept
{
    ownFlags = audibleSamples (amountRamp, n);
    flag |= ownFlags;

    if (amountRamp.steady && levelRamp.steady && amountRamp.value == 1.0f && levelRamp.value == 1.0f)
        return view (out);
    for (int i = 0; i < n; ++i)
    {
        const float a = amountRamp[i], l = levelRamp[i];
        out.left[i] = (sum.left[i] * (1.0f - a) + out.left[i] * a) * l;
        out.right[i] = (sum.right[i] * (1.0f - a) + out.right[i] * a) * l;
    }
    return view (out);
}

// A gated module: passes its input by insert use, and runs only while its input is
// audible or its tail has not yet run out, adding its output at amount × level.
Signal Engine::runGated (int m, Signal sum, SampleMask& flag, int n) noexcept
{
    const auto index = (std::size_t) m;
    auto& c = controls[index];
    const bool on = settings.on[index];
    const bool insert = settings.insert[index];

    // Switched off in return use with its tail run out: the module neither passes nor adds anything.
    ownFlags = 0;
    if (! on && ! insert && c.insert == 0.0f && c.on == 0.0f && c.gate.tail <= 0)
    {
        modules.rest (m, n);
        return silence;
    }

    insertRamp.followSwitch (c.insert, insert, smoothStep, n);
    onRamp.followSwitch (c.on, on, smoothStep, n);
    const float feed = modules.feed (m);
    // The passed share of the input, the module's input gain and its output gain.
    auto gains = [&] (int i, float& pass, float& into, float& out) {
        const float ins = insertRamp[i], o = onRamp[i], a = amountRamp[i], l = levelRamp[i];
        pass = ins * (1.0f - a * o) * (1.0f + (l - 1.0f) * o);
        into = o * feed;
        out = a * l;
    };
    if (insertRamp.steady && onRamp.steady && amountRamp.steady && levelRamp.steady)
    {
        float pass, into, out;
        gains (0, pass, into, out);
        passGain.hold (pass);
        inputGain.hold (into);
        wetGain.hold (out);
    }
    else
    {
        passGain.steady = inputGain.steady = wetGain.steady = false;
        for (int i = 0; i < n; ++i)
            gains (i, passGain.at[i], inputGain.at[i], wetGain.at[i]);
    }
    ownFlags = audibleSamples (insertRamp, n);

    Signal in = sum;
    if (! (inputGain.steady && inputGain.value == 1.0f))
    {
        for (int i = 0; i < n; ++i)
        {
            moduleInput.left[i] = sum.left[i] * inputGain[i];
            moduleInput.right[i] = sum.right[i] * inputGain[i];
        }
        in = view (moduleInput);
    }

    // Modules fed by the same port (the Parallel routing's four) share one look at its loudness; the
    // scratch input is rewritten for every module, so it is looked at each time.
    bool audible;
    if (in == view (moduleInput))
    {
        audible = TailGate::audible (in, n);
    }
    else
    {
        if (in.left != lastScan.left)
            lastScan = { in.left, TailGate::audible (in, n) };
        audible = lastScan.audible;
    }
    const SampleMask running = c.gate.pass (in, n, audible);
    ownFlags |= running;
    flag |= ownFlags;
    Lanes& out = outputs[index];
    if (running == 0)
    {
        modules.rest (m, n);
        if (passGain.steady && passGain.value == 0.0f)
            return silence;
        for (int i = 0; i < n; ++i)
        {
            out.left[i] = sum.left[i] * passGain[i];
            out.right[i] = sum.right[i] * passGain[i];
        }
        return view (out);
    }

    if (running == firstSamples (n))
        modules.run (m, in, out, 0, n);
    else
        runInTurns (m, in, out, running, n);

    if (passGain.steady && wetGain.steady && passGain.value == 0.0f && wetGain.value == 1.0f)
        return view (out);
    for (int i = 0; i < n; ++i)
    {
        out.left[i] = sum.left[i] * passGain[i] + out.left[i] * wetGain[i];
        out.right[i] = sum.right[i] * passGain[i] + out.right[i] * wetGain[i];
    }
    return view (out);
}

// Runs and rests of gated module m in turn; a resting sample adds nothing.
void Engine::runInTurns (int m, Signal in, Lanes& out, SampleMask running, int n) noexcept
{
    for (int i = 0; i < n;)
    {
        const bool runs = (running >> i) & 1u;
        const int j = i + runLength (running, i, n);
        if (runs)
        {
            modules.run (m, in, out, i, j);
        }
        else
        {
            modules.rest (m, j - i);
            for (int k = i; k < j; ++k)
                out.left[k] = out.right[k] = 0.0f;
        }
        i = j;
    }
}
} // namespace velmorafx
