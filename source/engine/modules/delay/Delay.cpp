#include "Delay.h"

#include <algorithm>
#include <cmath>

#include "DelayTiming.h"
#include "Smoothing.h"

namespace velmorafx
{
std::int64_t Delay::tailLength (const Settings& s, int port, float bpm, float sampleRate, TailMemory& repeatsOf) noexcept
{
    const DelayRequest d = delayRequest (s, port, bpm, sampleRate);
    const double repeats = repeatsOf (d.feedback);
    const double margin = 0.1 * (double) sampleRate;
    switch (d.spatial)
    {
        case 0: return (std::int64_t) (repeats * (d.time + (double) stereoLag (sampleRate)) + margin);
        case 1: return (std::int64_t) (2.0 * d.time * repeats + margin) + (std::int64_t) d.time;
        default: return (std::int64_t) (repeats * d.time + margin);
    }
}

void Delay::prepare (float rate, int lineLength)
{
    sampleRate = rate;
    timeStep = 1.0 - std::exp (-1.0 / (0.04 * (double) rate));
    move.abandon();
    lines.resize (lineLength);
    silentSamples = lines.length();
}

void Delay::reset() noexcept
{
    lines.clear();
    silentSamples = lines.length();
    if (move.moving())
        move.restart (lines);
    voiceChain.clear();
    plainA = plainB = {};
}

void Delay::update (int newVoicing, float tone, float newFeedback, int newSpatial, float target) noexcept
{
    voicing = newVoicing;
    feedback = newFeedback;
    spatial = newSpatial;
    rightOffset = spatial == 0 ? stereoLag (sampleRate) : 0.0f;
    // A non-finite time would stick in the smoother and send the reads outside the lines.
    if (std::isfinite (target))
        requestedTime = target;
    limitTarget();
    voiceChain.setup (voicing, sampleRate, tone);
    if (loopRate != sampleRate)
    {
        loopRate = sampleRate;
        cutCoefficient = onePole (150.0f, sampleRate);
        lowCoefficient = onePole (5200.0f, sampleRate) * (darkerPlainLoop ? 0.72f : 1.0f);
    }
}

void Delay::limitTarget() noexcept
{
    // Line B reads the furthest back, and a read needs the sample before it.
    const int usable = lines.length() - 2 - historyFade (sampleRate);
    timeTarget = std::min (requestedTime, (double) usable - (double) rightOffset);
}

void Delay::takeOfferedLines (int blockLength, LineTaking taking) noexcept
{
    DelayLines* ready = nullptr;
    if (move.moving())
    {
        ready = move.step (lines, blockLength, taking != LineTaking::inParts, historyFade (sampleRate));
    }
    else if (DelayLines* longer = handover.take(); longer != nullptr)
    {
        if (taking == LineTaking::fresh)
        {
            ready = longer; // both hold only silence
        }
        else
        {
            move.begin (longer, lines);
            ready = move.step (lines, blockLength, taking == LineTaking::whole, historyFade (sampleRate));
        }
    }
    if (ready == nullptr)
        return;
    // The longer lines hold what the lines in play hold, and silence before it.
    if (silentSamples >= lines.length())
        silentSamples = ready->length();
    lines.swap (*ready);
    handover.giveBack (ready);
    limitTarget();
}

void Delay::process (Signal in, Lanes& out, int from, int to) noexcept
{
    silentSamples = 0;
    const bool gliding = time != timeTarget;
    // The time only moves toward its target, so neither line's reads in this run reach back less
    // than this: then no sample written in the run is read in it, and the voicing can run over the
    // whole run section by section.
    if (voicing != 0 && spatial != 1 && std::min (time, timeTarget) > (double) (to - from))
    {
        voicedRun (in, out, from, to, gliding);
        return;
    }
    eachSample (in, out, from, to, [this, gliding] (Stereo x) {
        if (gliding)
            advanceTime();
        return step (x);
    });
}

void Delay::voicedRun (Signal in, Lanes& out, int from, int to, bool gliding) noexcept
{
    const int n = to - from;
    float a[passLength], b[passLength];
    for (int i = 0; i < n; ++i)
    {
        if (gliding)
            advanceTime();
        const float d = (float) time;
        a[i] = lines.a.readInterpolated (d, i);
        b[i] = lines.b.readInterpolated (d + rightOffset, i);
    }

    float voiced[2 * passLength];
    for (int i = 0; i < n; ++i)
    {
        Stereo x = in.at (from + i);
        if (spatial == 2)
        {
            x.left = x.right = (x.left + x.right) * 0.5f;
            a[i] = b[i] = (a[i] + b[i]) * 0.5f;
        }
        voiced[2 * i] = x.left + feedback * a[i];
        voiced[2 * i + 1] = x.right + feedback * b[i];
    }
    voiceChain.process (voiced, n);

    const float g = voiceChain.outputGain();
    for (int i = 0; i < n; ++i)
    {
        lines.a.write (voiced[2 * i]);
        lines.b.write (voiced[2 * i + 1]);
        out.left[from + i] = a[i] * g;
        out.right[from + i] = b[i] * g;
    }
}

Stereo Delay::step (Stereo x) noexcept
{
    const float d = (float) time;
    float a = lines.a.readInterpolated (d);
    float b = lines.b.readInterpolated (d + rightOffset);

    if (voicing == 0)
    {
        lines.a.write (plainFeedback (a, plainA) + x.left);
        lines.b.write (plainFeedback (b, plainB) + x.right);
        return { a, b };
    }

    if (spatial == 1)
    {
        // Ping-pong: everything enters on the left; line B only echoes line A, so repeats alternate.
        lines.a.write (voiceChain.process (x.left + x.right + feedback * b, 0));
        lines.b.write (a);
    }
    else
    {
        if (spatial == 2)
        {
            x.left = x.right = (x.left + x.right) * 0.5f;
            a = b = (a + b) * 0.5f;
        }
        const Stereo voiced = voiceChain.process (Stereo { x.left + feedback * a, x.right + feedback * b });
        lines.a.write (voiced.left);
        lines.b.write (voiced.right);
    }
    const float g = voiceChain.outputGain();
    return { a * g, b * g };
}
} // namespace velmorafx
