#include "Engine.h"

#include <cstddef>
#include <cmath>

#include "DelayTiming.h"
#include "Smoothing.h"

namespace velmorafx
{
namespace
{
constexpr float silenceThreshold = 1.0e-12f;
constexpr float maxLevel = 1.9952623f;

bool hasInsertSwitch (int m) noexcept { return m != filterPort && m != distortionPort; }

float sanitised (float x) noexcept { return std::isfinite (x) ? x : 0.0f; }

void stepSwitchSmoother (float& value, bool target, float step) noexcept
{
    const float goal = target ? 1.0f : 0.0f;
    if (value == goal)
        return;
    smoothToward (value, goal, step);
    if (std::abs (value - goal) < 0.0001f)
        value = goal;
}
} // namespace

Engine::Engine()
{
    delays[0].time = delays[0].timeTarget = 4560.0;
    delays[0].darkerPlainLoop = true;
    smoothStep = smoothingStep (0.010f, rate);
    delayTimeStep = 1.0 - std::exp (-1.0 / (0.04 * rate));
}

void Engine::prepare (float sampleRate, const Settings& snapshot)
{
    rate = sampleRate;
    smoothStep = smoothingStep (0.010f, rate);
    delayTimeStep = 1.0 - std::exp (-1.0 / (0.04 * (double) rate));

    filter.prepare (rate);
    for (auto& d : delays)
        d.prepare (rate);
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
    mixSmooth = settings.mix;
    inGainSmooth = std::pow (10.0f, settings.input / 20.0f);
    outGainSmooth = std::pow (10.0f, settings.output / 20.0f);
    returnSmooth = settings.returnMode ? 1.0f : 0.0f;
    snapStart();
}

// A restart begins in the bypass state it is asked for, and with the delay times at their targets so
// that the first echo lands on its sample. The host's tempo and its own bypass arrive only with the
// first block, so that block snaps them again.
void Engine::snapStart() noexcept
{
    bypassSmooth = settings.bypass ? 1.0f : 0.0f;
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

void Engine::update (const Settings& snapshot, float hostBpm) noexcept
{
    settings = snapshot;
    for (auto& level : settings.level)
        level = std::isfinite (level) ? limited (level, 0.0f, maxLevel) : 1.0f;

    auto& s = settings;
    float tone1 = 50.0f, tone2 = 50.0f;
    if (s.delayRecordsValid)
    {
        s.shortFeedback = limited (s.delay1.feedback, 0.0f, 0.75f);
        s.longFeedback = limited (s.delay2.feedback, 0.0f, 0.75f);
        s.feed = s.delay2.feed;
        s.shortTone = s.delay1.flavor;
        s.longTone = s.delay2.flavor;
        tone1 = s.delay1.tone;
        tone2 = s.delay2.tone;
    }
    s.shortTone = limited (s.shortTone, 0, 3);
    s.longTone = limited (s.longTone, 0, 3);

    // An idle reverb keeps its old coefficients; the first block it may run in brings them up to date.
    if (mayRun (reverbPort))
        reverb.update (s);
    else
        Reverb::applyEnvironment (s);

    if (std::isfinite (hostBpm) && hostBpm >= 20.0f && hostBpm <= 400.0f)
        bpm = hostBpm;

    const double beat = 60.0 / (double) bpm;
    const double sr = rate;
    double t1, t2;
    if (s.delayRecordsValid)
    {
        auto seconds = [beat] (const DelaySettings& d) {
            const double t = d.mode != 0 ? divisionBeats (d.division) * beat : (double) d.ms * 0.001;
            return t * feelMultiplier (d.feel);
        };
        t1 = seconds (s.delay1) * sr;
        t2 = seconds (s.delay2) * sr;
    }
    else
    {
        const double shortTime = s.shortNote == 0 ? (double) s.slap * 0.001 : (s.shortNote == 1 ? 0.25 : 0.5) * beat;
        const double longBeats = s.longNote == 0 ? 0.5 : (s.longNote == 1 ? 1.0 : 2.0);
        t1 = shortTime * feelMultiplier (s.shortModifier) * sr;
        t2 = beat * longBeats * feelMultiplier (s.longModifier) * sr;
    }
    t1 = limited (t1, 1.0, 18.0 * sr);
    t2 = limited (t2, 1.0, 18.0 * sr);

    const int spatial1 = s.delayRecordsValid ? s.delay1.spatial : (s.shortTone == 3 ? 1 : 0);
    const int spatial2 = s.delayRecordsValid ? s.delay2.spatial : (s.longTone == 3 ? 1 : 0);
    auto delayTail = [sr] (double feedback, double t, int spatial) {
        const double repeats = repeatsToSilence (feedback);
        if (spatial == 1)
            return (std::int64_t) (2.0 * t * repeats + 0.1 * sr) + (std::int64_t) t;
        return (std::int64_t) (repeats * t + 0.1 * sr);
    };
    controls[0].tailLength = delayTail (s.shortFeedback, t1, spatial1);
    controls[1].tailLength = delayTail (s.longFeedback, t2, spatial2);
    controls[2].tailLength = (std::int64_t) ((std::max (s.verbLowScale, 1.0f) * s.decay * 2.0f + 1.0f) * rate);
    controls[5].tailLength = (std::int64_t) (0.1 * sr);

    delays[0].update (s.shortTone, tone1, s.shortFeedback, spatial1, (float) t1);
    delays[1].update (s.longTone, tone2, s.longFeedback, spatial2, (float) t2);
    delayFeed[0] = s.delayRecordsValid ? s.delay1.feed : 1.0f;
    delayFeed[1] = s.delayRecordsValid ? s.delay2.feed : s.feed;
    distortion.update (s.driveMode, s.drive);
    doubler.update (s);
    ducker.setTimes (rate, s.recovery);
}

// Whether module m (one with an insert switch) can run in the coming block: switched on, fading out of
// insert use, or with some of its tail left. Otherwise its input stays silent all block.
bool Engine::mayRun (int m) const noexcept
{
    const auto& c = controls[(std::size_t) m];
    return settings.on[(std::size_t) m] || (settings.insert[(std::size_t) m] && c.on > 0.0f) || c.tail > 0;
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
        c.tail = 0;
    ducker.reset();
}

Stereo Engine::module (int index, Stereo input) noexcept
{
    switch (index)
    {
        case delay1Port:
        case delay2Port: return delays[(std::size_t) index].process (input);
        case reverbPort: return reverb.process (input);
        case filterPort: return filter.process (input);
        case distortionPort: return distortion.process (input);
        default: return doubler.process (input);
    }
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

Stereo Engine::graphStep (Stereo input) noexcept
{
    if (! settled.delayTimes)
        for (auto& d : delays)
            d.advanceTime (delayTimeStep);
    doubler.advanceOscillator();

    std::array<Stereo, numPorts> port {};
    std::array<bool, numPorts> flag {};
    port[inputPort] = input;

    for (const int m : compiled.order)
    {
        auto& c = controls[(std::size_t) m];
        if (! settled.moduleGains)
        {
            smoothToward (c.level, settings.level[(std::size_t) m], smoothStep);
            smoothToward (c.amount, settings.amount[(std::size_t) m], smoothStep);
        }
        if (! compiled.active[(std::size_t) m])
            continue;

        Stereo sum;
        bool sourceFlag = false;
        for (int i = 0; i < compiled.sourceCount[(std::size_t) m]; ++i)
        {
            const int src = compiled.sources[(std::size_t) m][(std::size_t) i];
            sum += port[(std::size_t) src];
            sourceFlag = sourceFlag || flag[(std::size_t) src];
        }
        flag[(std::size_t) m] = sourceFlag;

        if (hasInsertSwitch (m))
        {
            port[(std::size_t) m] = runGated (m, sum, flag[(std::size_t) m]);
        }
        else if (! settings.on[(std::size_t) m])
        {
            port[(std::size_t) m] = sum;
        }
        else
        {
            const Stereo out = module (m, sum);
            flag[(std::size_t) m] = flag[(std::size_t) m] || c.amount > 0.000001f;
            port[(std::size_t) m] = (sum * (1.0f - c.amount) + out * c.amount) * c.level;
        }
    }

    Stereo wet;
    for (int i = 0; i < compiled.outputSourceCount; ++i)
    {
        const int src = compiled.outputSources[(std::size_t) i];
        if (flag[(std::size_t) src])
            wet += port[(std::size_t) src];
    }
    return wet;
}

// A module with an insert switch: blends the dry sum by insert use, and runs the module only while
// its input is audible or its tail has not yet run out.
Stereo Engine::runGated (int m, Stereo sum, bool& flag) noexcept
{
    auto& c = controls[(std::size_t) m];
    const bool on = settings.on[(std::size_t) m];
    const bool insert = settings.insert[(std::size_t) m];
    stepSwitchSmoother (c.insert, insert, smoothStep);
    stepSwitchSmoother (c.on, on, smoothStep);

    // Switched off in return use with its tail run out: the module neither passes nor adds anything.
    if (! on && ! insert && c.insert == 0.0f && c.tail <= 0)
    {
        if (m == doublingPort)
            doubler.stop();
        return {};
    }

    Stereo value = sum * (c.insert * (1.0f - c.amount * c.on) * (1.0f + (c.level - 1.0f) * c.on));
    if (c.insert > 0.000001f)
        flag = true;

    float inputGain = insert ? c.on : (on ? 1.0f : 0.0f);
    if (m == delay1Port || m == delay2Port)
        inputGain *= delayFeed[(std::size_t) m];
    const Stereo in = sum * inputGain;

    if (std::max (std::abs (in.left), std::abs (in.right)) > silenceThreshold)
        c.tail = c.tailLength;

    if (c.tail > 0)
    {
        --c.tail;
        flag = true;
        value += module (m, in) * (c.amount * c.level);
    }
    else if (m == doublingPort)
    {
        doubler.stop();
    }
    return value;
}

void Engine::process (float* left, float* right, int numSamples, const Settings& snapshot, float hostBpm) noexcept
{
    update (snapshot, hostBpm);
    if (startPending)
    {
        snapStart();
        startPending = false;
    }
    filter.update (settings, settings.on[filterPort] && compiled.active[filterPort], numSamples);

    const float gIn = std::pow (10.0f, settings.input / 20.0f);
    const float gOut = std::pow (10.0f, settings.output / 20.0f);
    const float fadeStep = 1.0f / (0.005f * rate);
    const float a = smoothStep;
    const float bypassTarget = settings.bypass ? 1.0f : 0.0f;
    const float returnTarget = settings.returnMode ? 1.0f : 0.0f;
    settled.frameGains = inGainSmooth == gIn && outGainSmooth == gOut && mixSmooth == settings.mix
                         && bypassSmooth == bypassTarget && returnSmooth == returnTarget;
    settled.moduleGains = true;
    for (std::size_t m = 0; m < numModules; ++m)
        settled.moduleGains = settled.moduleGains && controls[m].level == settings.level[m] && controls[m].amount == settings.amount[m];
    settled.delayTimes = delays[0].time == delays[0].timeTarget && delays[1].time == delays[1].timeTarget;

    for (int i = 0; i < numSamples; ++i)
    {
        if (patchPending)
        {
            patchFade = std::max (patchFade - fadeStep, 0.0f);
            if (patchFade == 0.0f)
            {
                active = pending;
                patchPending = false;
                compile();
            }
        }
        else
        {
            patchFade = std::min (patchFade + fadeStep, 1.0f);
        }

        const Stereo x { sanitised (left[i]), sanitised (right[i]) };

        if (! settled.frameGains)
        {
            smoothToward (inGainSmooth, gIn, a);
            smoothToward (outGainSmooth, gOut, a);
            smoothToward (mixSmooth, settings.mix, a);
            smoothToward (bypassSmooth, bypassTarget, a);
            smoothToward (returnSmooth, returnTarget, a);
        }

        Stereo wet = graphStep (x * (inGainSmooth * (1.0f - bypassSmooth)));
        const float duck = ducker.follow (std::max (std::abs (x.left), std::abs (x.right)) * inGainSmooth, settings.duck, a);
        wet = wet * (duck * patchFade);

        const float m = mixSmooth, r = returnSmooth, b = bypassSmooth;
        const float wetGain = m + (1.0f - m) * r;
        const float dryGain = settings.returnMode ? 0.0f : (1.0f - m) * (1.0f - r);
        const float bypassDry = settings.returnMode ? 0.0f : 1.0f - r;
        // Fully bypassed, the input passes untouched (not even a -0 turned into +0).
        Stereo y = x * (b * bypassDry);
        if (b != 1.0f)
            y += (wet * wetGain + x * (inGainSmooth * dryGain)) * ((1.0f - b) * outGainSmooth);

        if (settings.returnMode && r > 0.99999f && settings.bypass)
            y = {};

        left[i] = y.left;
        right[i] = y.right;
    }
}
} // namespace velmorafx
