#include "Engine.h"

#include <cstddef>
#include <cmath>
#include <cstring>

#include "DelayTiming.h"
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

bool hasInsertSwitch (int m) noexcept { return m != filterPort && m != distortionPort; }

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
    delays[0].time = delays[0].timeTarget = 4560.0;
    delays[0].darkerPlainLoop = true;
    smoothStep = smoothingStep (0.010f, rate);
}

void Engine::prepare (float sampleRate, const Settings& snapshot)
{
    rate = sampleRate;
    smoothStep = smoothingStep (0.010f, rate);

    filter.prepare (rate);
    // Lines for the snapshot at the slower of the tempo the first block assumes and the last one heard.
    for (const int n : { delay1Port, delay2Port })
        delays[(std::size_t) n].prepare (rate, lineLengthFor (neededLineLength (snapshot, n, std::min (bpm, 120.0f), rate), rate));
    doubler.prepare (rate);
    reverb.prepare (rate);
    distortion.prepare (rate);

    if (patchPending)
    {
        active = pending;
        patchPending = false;
    }
    patchFade = 1.0f;

    compile();
    reset();
    update (snapshot, 120.0f);
    snapSmoothers();
    startPending = true;
}

void Engine::snapSmoothers() noexcept
{
    for (std::size_t m = 0; m < numModules; ++m)
    {
        controls[m].amount = settings.amount[m];
        controls[m].level = settings.level[m];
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
// that the first echo lands on its sample. The host's tempo and its own bypass arrive only with the
// first block, so that block snaps them again.
void Engine::snapStart() noexcept
{
    frame.bypass = settings.bypass ? 1.0f : 0.0f;
    for (auto& d : delays)
        d.snapTime();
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
// length is then still current, unless the reverb was left out of date while idle and may now run.
bool Engine::current (const Settings& snapshot, float hostBpm) const noexcept
{
    return updated && hostBpm == updatedBpm && std::memcmp (&snapshot, &updatedFrom, sizeof (Settings)) == 0
           && (reverbCurrent || ! mayRun (reverbPort));
}

void Engine::update (const Settings& snapshot, float hostBpm) noexcept
{
    std::memcpy (&updatedFrom, &snapshot, sizeof (Settings));
    updatedBpm = hostBpm;
    updated = true;
    settings = snapshot;
    for (auto& level : settings.level)
        level = std::isfinite (level) ? limited (level, 0.0f, maxLevel) : 1.0f;

    auto& s = settings;
    // An idle reverb keeps its old coefficients; the first block it may run in brings them up to date.
    reverbCurrent = mayRun (reverbPort);
    if (reverbCurrent)
        reverb.update (s);
    else
        Reverb::applyEnvironment (s);

    if (std::isfinite (hostBpm) && hostBpm >= 20.0f && hostBpm <= 400.0f)
        bpm = hostBpm;

    for (const int n : { delay1Port, delay2Port })
    {
        const DelayRequest d = delayRequest (s, n, bpm, rate);
        delays[(std::size_t) n].update (d.voicing, d.tone, d.feedback, d.spatial, (float) d.time);
        delayFeed[(std::size_t) n] = d.feed;
    }
    const auto tails = tailLengths (s, bpm, rate);
    for (std::size_t m = 0; m < numModules; ++m)
        controls[m].gate.length = tails[m];
    distortion.update (s.driveMode, s.drive);
    doubler.update (s);
    ducker.setTimes (rate, s.recovery);
}

// Whether module m (one with an insert switch) can run in the coming block: switched on, fading out of
// insert use, or with some of its tail left. Otherwise its input stays silent all block.
bool Engine::mayRun (int m) const noexcept
{
    const auto& c = controls[(std::size_t) m];
    return settings.on[(std::size_t) m] || (settings.insert[(std::size_t) m] && c.on > 0.0f) || c.gate.tail > 0;
}

void Engine::reset() noexcept
{
    filter.reset();
    for (auto& d : delays)
        d.reset();
    doubler.reset();
    reverb.reset();
    distortion.reset();
    for (auto& c : controls)
        c.gate.tail = 0;
    ducker.reset();
    for (auto& d : portDelays)
        d.clear();
    distortionDry.clear();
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

    alignToDistortion();
}

// Which ports are late (the distortion, switched on, lies on their way from the input), and where a
// late module or the output takes an early source through its port's delay. Switched off, the
// distortion passes its input as it comes and nothing is late. The delays start empty: a new
// routing fades in from silence, and a distortion switched on starts from silence.
void Engine::alignToDistortion() noexcept
{
    compiled.distortionRuns = settings.on[distortionPort] && compiled.active[distortionPort];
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
                               || (m == distortionPort && compiled.distortionRuns);
    }
    compiled.wetLate = alignSources (compiled.outputSources.data(), compiled.outputSourceCount);
    for (auto& d : portDelays)
        d.clear();
    distortionDry.clear();
    distortion.reset();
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
    for (auto& d : delays)
        d.takeOfferedLines();
    const bool unchanged = current (snapshot, hostBpm);
    if (! unchanged)
        update (snapshot, hostBpm);
    if (startPending)
    {
        snapStart();
        startPending = false;
    }
    if (compiled.distortionRuns != (settings.on[distortionPort] && compiled.active[distortionPort]))
        alignToDistortion();
    const bool filterRuns = settings.on[filterPort] && compiled.active[filterPort];
    if (! (unchanged && filter.rests (filterRuns, numSamples)))
        filter.update (settings, filterRuns, numSamples);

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
    port.fill (silence);
    port[inputPort] = in;
    lastScan = {};
    auto delayPort = [&] (int p) {
        const auto i = (std::size_t) p;
        if (! compiled.delayed[i])
            return;
        port[i + numPorts] = portDelays[i].process (port[i], delayedPorts[i], n);
        flag[i + numPorts] = portDelays[i].process (flag[i], n);
    };
    delayPort (inputPort);

    for (const int m : compiled.order)
    {
        const auto i = (std::size_t) m;
        auto& c = controls[i];
        if (! compiled.active[i])
        {
            Ramp::skip (c.level, settings.level[i], smoothStep, n);
            Ramp::skip (c.amount, settings.amount[i], smoothStep, n);
            idle (m, n);
            continue;
        }
        levelRamp.follow (c.level, settings.level[i], smoothStep, n);
        amountRamp.follow (c.amount, settings.amount[i], smoothStep, n);

        for (int k = 0; k < compiled.sourceCount[i]; ++k)
            flag[i] |= flag[(std::size_t) compiled.sources[i][(std::size_t) k]];
        const Signal sum = compiled.sourceCount[i] == 1 ? port[(std::size_t) compiled.sources[i][0]] : sumOf (m, port, n);
        if (m == distortionPort)
            port[i] = runDistortion (sum, flag[i], n);
        else
            port[i] = hasInsertSwitch (m) ? runGated (m, sum, flag[i], n) : runUngated (m, sum, flag[i], n);
        delayPort (m);
    }

    // The wet sum, from +0 like a sum of no sources at all.
    int count = 0;
    Signal first = silence;
    for (int k = 0; k < compiled.outputSourceCount; ++k)
    {
        const auto src = (std::size_t) compiled.outputSources[(std::size_t) k];
        const SampleMask mask = flag[src] & firstSamples (n);
        const Signal p = port[src];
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

// The filter: switched off it passes its input on unchanged (no level applied); switched on it runs
// every sample, blended by amount and scaled by level.
Signal Engine::runUngated (int m, Signal sum, SampleMask& flag, int n) noexcept
{
    if (! settings.on[(std::size_t) m])
        return sum;
    Lanes& out = outputs[(std::size_t) m];
    filter.process (sum, out, n);
    return blend (sum, out, flag, n);
}

// The distortion as the filter; switched on, its input is delayed by its latency where the amount
// blends it with the shaped signal.
Signal Engine::runDistortion (Signal sum, SampleMask& flag, int n) noexcept
{
    if (! settings.on[distortionPort])
        return sum;
    const Signal unshaped = distortionDry.process (sum, distortionDryLanes, n);
    flag = distortionDry.process (flag, n);
    Lanes& out = outputs[distortionPort];
    distortion.process (sum, out, n);
    return blend (unshaped, out, flag, n);
}

// A module's output `out` blended with its input by amount and scaled by level.
Signal Engine::blend (Signal sum, Lanes& out, SampleMask& flag, int n) noexcept
{
    flag |= audibleSamples (amountRamp, n);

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

// A module with an insert switch: passes its input by insert use, and runs only while its input is
// audible or its tail has not yet run out, adding its output at amount × level.
Signal Engine::runGated (int m, Signal sum, SampleMask& flag, int n) noexcept
{
    const auto index = (std::size_t) m;
    auto& c = controls[index];
    const bool on = settings.on[index];
    const bool insert = settings.insert[index];

    // Switched off in return use with its tail run out: the module neither passes nor adds anything.
    if (! on && ! insert && c.insert == 0.0f && c.gate.tail <= 0)
    {
        idle (m, n);
        if (m == doublingPort)
            doubler.stop();
        return silence;
    }

    insertRamp.followSwitch (c.insert, insert, smoothStep, n);
    onRamp.followSwitch (c.on, on, smoothStep, n);
    const float feed = m == delay1Port || m == delay2Port ? delayFeed[index] : 1.0f;
    // The passed share of the input, the module's input gain and its output gain.
    auto gains = [&] (int i, float& pass, float& into, float& out) {
        const float ins = insertRamp[i], o = onRamp[i], a = amountRamp[i], l = levelRamp[i];
        pass = ins * (1.0f - a * o) * (1.0f + (l - 1.0f) * o);
        into = (insert ? o : (on ? 1.0f : 0.0f)) * feed;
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
    flag |= audibleSamples (insertRamp, n);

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
    flag |= running;
    Lanes& out = outputs[index];
    if (running == 0)
    {
        idle (m, n);
        if (m == doublingPort)
            doubler.stop();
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
        runSpan (m, in, out, 0, n);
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
            runSpan (m, in, out, i, j);
        }
        else
        {
            idle (m, j - i);
            if (m == doublingPort)
                doubler.stop();
            for (int k = i; k < j; ++k)
                out.left[k] = out.right[k] = 0.0f;
        }
        i = j;
    }
}

// Samples from … to − 1 of gated module m.
void Engine::runSpan (int m, Signal in, Lanes& out, int from, int to) noexcept
{
    switch (m)
    {
        case delay1Port:
        case delay2Port: delays[(std::size_t) m].process (in, out, from, to); break;
        case reverbPort: reverb.process (in, out, from, to); break;
        default: doubler.process (in, out, from, to); break;
    }
}

// n samples in which module m does not run: the delay times glide and the doubler's oscillator
// turns all the same.
void Engine::idle (int m, int n) noexcept
{
    if (m == delay1Port || m == delay2Port)
        delays[(std::size_t) m].glide (n);
    else if (m == doublingPort)
        doubler.turn (n);
}
} // namespace velmorafx
