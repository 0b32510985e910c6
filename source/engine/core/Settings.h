#pragma once

#include <array>
#include <cstddef>

namespace velmorafx
{
// One delay's controls as the engine consumes them.
struct DelaySettings
{
    int flavor = 1;     // voicing index: 0 plain, 1 … 3 the voicings
    int mode = 1;       // 0 free time, 1 tempo sync
    int division = 4;   // 1/64, 1/32, 1/16, 1/8, 1/4, 1/2, 1/1
    int feel = 0;       // 0 straight, 1 dotted, 2 triplet
    int spatial = 0;    // 0 stereo, 1 ping-pong, 2 mono
    float tone = 50.0f; // 0 … 100
    float ms = 250.0f;  // free time
    float feedback = 0.25f;
    float feed = 1.0f;
};

// The per-block snapshot of every parameter as the engine consumes it. The engine reads it and never
// writes it; what it derives from it is its own.
struct Settings
{
    float doubleLeftMs = 16.0f;
    float doubleRightMs = 21.0f;
    float filterHP = 20.0f;
    float filterLP = 20000.0f;
    float filterHPRes = 0.0f;
    float filterLPRes = 0.0f;
    int filterHPSlope = 1;
    int filterLPSlope = 1;
    DelaySettings delay1;
    DelaySettings delay2;
    std::array<float, 6> amount { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    std::array<float, 6> level { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    int verbMode = 2;
    int filterMode = 0;
    int driveMode = 0;
    int doubleMode = 0;
    float decay = 1.6f;
    float predelay = 25.0f;
    float hpf = 180.0f;
    float lpf = 8000.0f;
    float frequency = 1000.0f;
    float shape = 0.0f;
    float drive = 0.25f;
    float spread = 0.35f;
    float input = 0.0f;
    float output = 0.0f;
    float mix = 0.5f;
    float duck = 0.0f;
    float recovery = 250.0f;

    // The switches last and side by side: no padding lies between a snapshot's values.
    std::array<bool, 6> insert {};
    std::array<bool, 6> on { false, false, true, false, false, false };
    bool filterModern = false;
    bool returnMode = false;
    bool bypass = false;
};
static_assert (sizeof (DelaySettings) == 9 * 4, "DelaySettings holds no padding");

// The bytes that hold a snapshot's values, all but its trailing padding: the engine compares a block's
// snapshot with the last one's over these.
constexpr std::size_t settingsBytes = offsetof (Settings, bypass) + sizeof (Settings::bypass);
static_assert (sizeof (Settings) - settingsBytes < alignof (Settings), "only the trailing padding is left out");
} // namespace velmorafx
