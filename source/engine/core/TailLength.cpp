#include "TailLength.h"

#include <algorithm>

#include "ReverbTables.h"
#include "Smoothing.h"

namespace velmorafx
{
namespace
{
std::int64_t delayTail (const DelayRequest& d, double repeats, float sampleRate) noexcept
{
    const double margin = 0.1 * (double) sampleRate;
    switch (d.spatial)
    {
        case 0: return (std::int64_t) (repeats * (d.time + (double) stereoLag (sampleRate)) + margin);
        case 1: return (std::int64_t) (2.0 * d.time * repeats + margin) + (std::int64_t) d.time;
        default: return (std::int64_t) (repeats * d.time + margin);
    }
}

std::int64_t reverbTail (const Settings& s, float sampleRate) noexcept
{
    const float lowScale = reverbtables::environments[(std::size_t) limited (s.verbMode, 0, 2)].lowScale;
    return (std::int64_t) ((std::max (lowScale, 1.0f) * s.decay * 2.0f + 1.0f) * sampleRate);
}
} // namespace

TailLengths::Lengths TailLengths::operator() (const Settings& s, float bpm, float sampleRate) noexcept
{
    Lengths lengths {};
    for (const int n : { delay1Port, delay2Port })
    {
        const DelayRequest d = delayRequest (s, n, bpm, sampleRate);
        lengths[(std::size_t) n] = delayTail (d, repeats[(std::size_t) n] (d.feedback), sampleRate);
    }
    lengths[reverbPort] = reverbTail (s, sampleRate);
    lengths[doublingPort] = (std::int64_t) (0.1 * (double) sampleRate);
    return lengths;
}

double longestTailSeconds (const Settings& s, float bpm, float sampleRate) noexcept
{
    const auto lengths = TailLengths {}(s, bpm, sampleRate);
    return (double) *std::max_element (lengths.begin(), lengths.end()) / (double) sampleRate;
}
} // namespace velmorafx
