#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "EngineHarness.h"
#include "LineGrowth.h"

using namespace velmorafx;

// A delay rests once its tail has run out. What it reads after the rest is what its input was
// meanwhile, silence, whatever its time became during the rest: never a ghost of what it played
// before.
namespace
{
constexpr float rate = 48000.0f;
constexpr int block = 512;
constexpr float click = 0.5f;

DelaySettings& record (Settings& s, int n) { return n == 0 ? s.delay1 : s.delay2; }

struct Timing
{
    int mode = 0; // 0 free, 1 synced
    float ms = 100.0f;
    int division = 3; // 1/8
    float bpm = 120.0f;
};

struct Change
{
    const char* what;
    Timing before, during;
};

Settings delayAlone (int n, int flavor, int spatial, const Timing& t)
{
    Settings s = test::soloSnapshot (n);
    auto& d = record (s, n);
    d.flavor = flavor;
    d.mode = t.mode;
    d.ms = t.ms;
    d.division = t.division;
    d.feedback = 0.0f;
    d.spatial = spatial;
    return s;
}

// Plays `length` samples through the engine, a click at sample 0 when `clicked`, growing the lines
// between blocks as the message thread would; returns the left and right output.
std::vector<float> play (Engine& engine, LineGrowth& growth, const Settings& s, float bpm, int length, bool clicked)
{
    std::vector<float> left ((std::size_t) length), right ((std::size_t) length);
    if (clicked)
        left[0] = right[0] = click;
    for (int i = 0; i < length; i += block)
    {
        growth.grow (s, bpm);
        engine.process (left.data() + i, right.data() + i, std::min (block, length - i), s, bpm);
    }
    left.insert (left.end(), right.begin(), right.end());
    return left;
}

// The largest difference, relative to the click, between what a click gives after a click, a
// rest and the change, and what it gives from a delay that played nothing before.
float ghostAfterRest (int n, int flavor, int spatial, const Change& c)
{
    const Settings before = delayAlone (n, flavor, spatial, c.before);
    const Settings during = delayAlone (n, flavor, spatial, c.during);
    const int listen = (int) (2.0f * rate);

    Engine rested;
    LineGrowth restedGrowth (rested);
    restedGrowth.prepare (rate, before);
    play (rested, restedGrowth, before, c.before.bpm, (int) rate, true); // the echo, then rest
    play (rested, restedGrowth, during, c.during.bpm, (int) rate, false);
    EXPECT_EQ (rested.remainingTail (n), 0) << "the delay rests";
    const auto heard = play (rested, restedGrowth, during, c.during.bpm, listen, true);

    Engine fresh;
    LineGrowth freshGrowth (fresh);
    freshGrowth.prepare (rate, during);
    play (fresh, freshGrowth, during, c.during.bpm, (int) rate, false);
    const auto expected = play (fresh, freshGrowth, during, c.during.bpm, listen, true);

    float ghost = 0.0f;
    for (std::size_t i = 0; i < heard.size(); ++i)
        ghost = std::max (ghost, std::abs (heard[i] - expected[i]));
    return ghost / click;
}
} // namespace

TEST (DelayRest, WhatADelayReadsAfterARestIsTheSilenceItRestedIn)
{
    const Change changes[] = {
        { "100 ms, then 300 ms while resting", { 0, 100.0f }, { 0, 300.0f } },
        { "300 ms, then 100 ms while resting", { 0, 300.0f }, { 0, 100.0f } },
        { "1/8 at 120 bpm, then at 50 bpm", { 1, 0.0f, 3, 120.0f }, { 1, 0.0f, 3, 50.0f } },
        { "100 ms, then 1.5 s: longer lines", { 0, 100.0f }, { 0, 1500.0f } },
    };
    const char* const modes[] = { "stereo", "ping-pong", "mono" };
    std::ostringstream table;
    table << "change | delay | voicing | stereo mode | ghost (of the click)\n";
    bool none = true;
    for (const auto& c : changes)
        for (const int n : { 0, 1 })
            for (const int flavor : { 0, 1 })
                for (const int spatial : { 0, 1, 2 })
                {
                    const float ghost = ghostAfterRest (n, flavor, spatial, c);
                    none = none && ghost <= 1.0e-6f;
                    table << c.what << " | " << n + 1 << " | " << (flavor == 0 ? "plain" : "voiced") << " | "
                          << modes[spatial] << " | " << ghost << '\n';
                }
    EXPECT_TRUE (none) << table.str();
}
