#pragma once

#include <array>

#include "Oversampler.h"
#include "Pass.h"

namespace velmorafx
{
// Module 4: a waveshaper ("Warm", "Crunch", "Fuzz") run at four times the sample rate, followed by
// a 20 Hz DC blocker. Its output is `latency` samples late; the engine delays whatever runs beside it
// by as much.
class Distortion
{
public:
    enum Character : int
    {
        warm = 0,
        crunch = 1,
        fuzz = 2
    };

    static constexpr int latency = Oversampler::latency;

    // Computes the DC blocker's coefficient for `sampleRate`.
    void prepare (float sampleRate) noexcept;
    void reset() noexcept;
    // Per block: character 0 … 2 and drive 0 … 1.
    void update (int character, float drive) noexcept;
    // The first n samples of a pass.
    void process (Signal in, Lanes& out, int n) noexcept;

    // A character's curve: what a steady input x gives, before the DC blocker.
    float steady (float x) const noexcept;

private:
    void shape (Oversampler& o, int count) const noexcept;

    int character = warm;
    float preGain = 1.0f;
    float compensation = 1.0f;
    float dcCoefficient = 0.00261457f; // 20 Hz at 48 kHz
    std::array<float, 2> dcStates {};
    std::array<Oversampler, 2> oversamplers;
    // Everything it keeps is 0: silence in gives silence out without being worked out. Every
    // character's curve keeps 0 at 0.
    bool resting = true;
};
} // namespace velmorafx
