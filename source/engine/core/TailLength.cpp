/*
 * Reduces the module tails to the longest one and converts it from samples to seconds, with fresh
 * tail memories each call.
 */
#include "TailLength.h"

#include <algorithm>

namespace velmorafx
{
double longestTailSeconds (const Settings& s, float bpm, float sampleRate) noexcept
{
    const auto lengths = TailLengths {}(s, bpm, sampleRate);
    return (double) *std::max_element (lengths.begin(), lengths.end()) / (double) sampleRate;
}
} // namespace velmorafx
