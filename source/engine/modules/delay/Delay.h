#pragma once

#include <cmath>
#include <cstdint>

#include "DelayLines.h"
#include "DelayTiming.h"
#include "DelayVoice.h"
#include "LineHandover.h"
#include "LineMove.h"
#include "Pass.h"
#include "Smoothing.h"
#include "Stereo.h"

namespace velmorafx
{
// One of the two stereo delays: lines A (left) and B (right), a smoothed delay time and the
// feedback path (plain filters or a voicing chain). The lines hold what the settings read, not the
// longest time: a time beyond them is limited to what they hold until longer lines come through
// the handover.
class Delay
{
public:
    // The tail: the delay on `port` runs until its repeats have fallen by 120 dB, plus 0.1 s. In
    // the stereo mode the right line repeats at its time plus the stereo lag; in ping-pong every
    // repeat takes a trip through both lines and the last one reaches the right a time later. The
    // logarithm in the repeats is worked out again only when the feedback changes.
    using TailMemory = SilenceRepeats;
    static std::int64_t tailLength (const Settings& s, int port, float bpm, float sampleRate, TailMemory& repeats) noexcept;

    // Sizes both lines to `lineLength` samples at `sampleRate` and clears them. Allocates.
    void prepare (float sampleRate, int lineLength);
    // Clears both lines and every filter state of the feedback path.
    void reset() noexcept;

    // Per block: voicing index (0 plain, 1 … 3), tone 0 … 100, feedback 0 … 0.75, stereo mode
    // (0 stereo, 1 ping-pong, 2 mono) and the delay time asked for in samples.
    void update (int voicing, float tone, float feedback, int spatial, float timeTarget) noexcept;

    // At the start of a block of `blockLength` samples: takes longer lines on offer as `taking`
    // says, and once they hold the history plays on them and lets the time go on toward what was
    // asked.
    void takeOfferedLines (int blockLength, LineTaking taking) noexcept;
    LineHandover& lineHandover() noexcept { return handover; }
    int lineLength() const noexcept { return lines.length(); }

    // Per sample, whether or not the delay runs: the delay time glides toward its target (40 ms).
    void advanceTime() noexcept { smoothToward (time, timeTarget, timeStep); }
    // n samples in which the delay does not run: only its time glides.
    void glide (int n) noexcept
    {
        for (int i = 0; i < n && time != timeTarget; ++i)
            advanceTime();
    }
    // Jumps to the target: the first echo after a restart lands on its time instead of gliding to it.
    void snapTime() noexcept { time = timeTarget; }
    // n samples in which the delay rests for lack of input: its time glides, and its lines take the
    // silence it hears, as they would running, until they hold nothing else. Whatever time it
    // reads at after the rest, it then reads that silence, not what it played before the rest.
    void rest (int n) noexcept
    {
        glide (n);
        if (silentSamples < lines.length())
        {
            lines.writeSilence (n);
            silentSamples += n;
        }
    }

    // One sample: writes the input and the feedback into the lines and returns the taps (wet only).
    Stereo process (Stereo input) noexcept
    {
        silentSamples = 0;
        return step (input);
    }
    // Samples from … to − 1 of a pass, each with its step of the time glide.
    void process (Signal in, Lanes& out, int from, int to) noexcept;

    double currentTime() const noexcept { return time; }
    const DelayVoice& voice() const noexcept { return voiceChain; }

    // Delay 1 darkens its plain feedback path more than Delay 2.
    bool darkerPlainLoop = false;
    double time = 24000.0;
    double timeTarget = 24000.0;

private:
    // The time target: the time asked for, as far as both lines' reads stay inside them.
    void limitTarget() noexcept;

    Stereo step (Stereo input) noexcept;
    // A run of a voiced stereo or mono delay whose reads all lie before the run.
    void voicedRun (Signal in, Lanes& out, int from, int to, bool gliding) noexcept;

    // The plain feedback path of one line: a 150 Hz low-cut and a one-pole low-pass.
    struct PlainLoop
    {
        float cut = 0.0f, low = 0.0f;
    };
    float plainFeedback (float tap, PlainLoop& loop) const noexcept
    {
        loop.cut += (tap - loop.cut) * cutCoefficient;
        loop.low += (tap - loop.cut - loop.low) * lowCoefficient;
        return loop.low * feedback;
    }

    DelayLines lines;
    int silentSamples = 0; // how many of the newest samples of the lines are silence written at rest
    LineHandover handover;
    LineMove move;
    double requestedTime = 24000.0;
    DelayVoice voiceChain;
    PlainLoop plainA, plainB;
    float sampleRate = 48000.0f;
    double timeStep = 1.0 - std::exp (-1.0 / (0.04 * 48000.0));
    int voicing = 0;
    int spatial = 0;
    float feedback = 0.0f;
    float rightOffset = 0.0f; // samples line B reads further back than line A
    float cutCoefficient = 0.0f;
    float lowCoefficient = 0.0f;
    float loopRate = 0.0f; // the rate the two coefficients above were computed for
};
} // namespace velmorafx
