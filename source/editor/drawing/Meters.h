#pragma once

// The input and output level meters: 23 segments from −60 dB to 0 dB.
namespace panel
{
constexpr int meterSegments = 23;

// Segments lit for a linear peak level; 0 dBFS and above lights all of them.
int litMeterSegments (float level) noexcept;

// Per 41 ms tick a meter falls to 0.83 of its level unless a new peak is higher.
constexpr float meterFall = 0.83f;

// The levels the two meters show (linear peaks), following the processor's.
struct MeterLevels
{
    float in = 0, out = 0;

    // One tick with the latest peaks; whether either meter moved visibly.
    bool follow (float inPeak, float outPeak) noexcept;
};
} // namespace panel
