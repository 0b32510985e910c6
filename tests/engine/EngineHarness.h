#pragma once

#include <cstdint>
#include <vector>

#include "Engine.h"
#include "../support/TestNoise.h"

namespace velmorafx::test
{
// Settings as a fresh processor's snapshot would give them: all modules off but the reverb,
// current-generation delay records, the Parallel routing.
inline Settings defaultSnapshot()
{
    Settings s;
    s.filterModern = true;
    s.delay1 = DelaySettings {};
    s.delay2 = DelaySettings {};
    s.verbMode = 2;
    s.decay = 2.3f;
    s.predelay = 0.0f;
    s.hpf = 64.0f;
    s.lpf = 14202.0f;
    s.spread = 0.8f;
    s.mix = 0.5f;
    return s;
}

// Settings with exactly one module switched on at full amount and the mix fully wet.
inline Settings soloSnapshot (int module)
{
    Settings s = defaultSnapshot();
    s.on = {};
    s.on[(size_t) module] = true;
    s.mix = 1.0f;
    return s;
}

// Runs `left`/`right` through a prepared engine in blocks of `block` samples, as a host that
// makes up for the engine's latency hears them: the input followed by that many zeros, and the
// output without its first that many samples.
inline void run (Engine& engine, std::vector<float>& left, std::vector<float>& right, const Settings& s,
                 int block = 512, float bpm = 120.0f)
{
    const size_t length = left.size();
    left.resize (length + Engine::latency);
    right.resize (length + Engine::latency);
    for (size_t i = 0; i < left.size(); i += (size_t) block)
    {
        const int n = (int) std::min ((size_t) block, left.size() - i);
        engine.process (left.data() + i, right.data() + i, n, s, bpm);
    }
    left.erase (left.begin(), left.begin() + Engine::latency);
    right.erase (right.begin(), right.begin() + Engine::latency);
}

// Both channels of a render.
struct Output
{
    std::vector<float> left, right;
};

// A prepared engine's output for one click (left, right) at sample 0 followed by silence, `length`
// samples in all.
inline Output clickResponse (Engine& engine, const Settings& s, float left, float right, std::size_t length)
{
    Output out { std::vector<float> (length), std::vector<float> (length) };
    out.left[0] = left;
    out.right[0] = right;
    run (engine, out.left, out.right, s);
    return out;
}

// The index of the first sample from `from` on that is not 0, or the size when there is none.
inline std::size_t firstNonZero (const std::vector<float>& v, std::size_t from = 0)
{
    while (from < v.size() && v[from] == 0.0f)
        ++from;
    return from;
}

inline Patch patchOf (std::initializer_list<std::pair<int, int>> cables)
{
    Patch p;
    for (auto [from, to] : cables)
        p.connect (from, to);
    return p;
}
} // namespace velmorafx::test
