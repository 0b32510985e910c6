#pragma once

#include <array>
#include <cstdint>

#include "DelayTiming.h"
#include "Patch.h"
#include "Settings.h"

namespace velmorafx
{
// How long each module keeps running after its input falls silent, in samples at `sampleRate`, for
// a snapshot at a tempo of `bpm` (20 … 400): the one rule behind the engine's tail gates and the
// tail reported to a host.
//
// A delay runs until its repeats have fallen by 120 dB, plus 0.1 s. In the stereo mode the right
// line repeats at its time plus the stereo lag; in ping-pong every repeat takes a trip through both
// lines and the last one reaches the right a time later. The reverb runs twice its decay time (of
// the low band where that is longer) plus a second, the doubler 0.1 s. The filter and the distortion
// are not gated: 0.
class TailLengths
{
public:
    using Lengths = std::array<std::int64_t, numModules>;

    Lengths operator() (const Settings& s, float bpm, float sampleRate) noexcept;

private:
    // The logarithm in the repeats is worked out again only when a delay's feedback changes.
    std::array<SilenceRepeats, 2> repeats;
};

// The longest of the tails in seconds: how long a host is told the effect keeps sounding once its
// input stops. Every module counts whatever its switches and the routing (automation may turn a
// module on at any time, and a host may ask only once).
double longestTailSeconds (const Settings& s, float bpm, float sampleRate) noexcept;
} // namespace velmorafx
