// Running one module in the graph: gated by its input and tail, or always, blended by amount and level.

#include "Engine.h"

#include <algorithm>
#include <cstddef>

#include "EngineParts.h"

namespace velmorafx
{
namespace
{
constexpr float audibleGain = 0.000001f;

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

// A module without an insert switch: switched off it passes its input on unchanged (no level
// applied); switched on it runs every sample on its input `sum`, blended by amount and scaled by
// level. What it passes on and blends is `unprocessed`: its input as it comes, or, for a late module
// with latency, as long after as its output (with `flag` and `sourceHeard` for that). Switched on or
// off, it fades from the one to the other with its on smoother, and what the output hears of it with
// it (`heards`, from `sourceHeard`: what it hears of the module's input, nullptr where the input's
// flags tell it).
Signal Engine::runUngated (int m, Signal sum, Signal unprocessed, SampleMask& flag, const Heard* sourceHeard, int n) noexcept
{
    const auto index = (std::size_t) m;
    onRamp.followSwitch (controls[index].on, settings.on[index], smoothStep, n);
    const bool on = ! onRamp.steady || onRamp.value == 1.0f;
    passedOn = ! on;
    ownFlags = 0;
    if (! on)
        return unprocessed;
    Lanes& out = outputs[index];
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
