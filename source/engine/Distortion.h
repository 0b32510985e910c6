#pragma once

#include <array>

#include "Pass.h"
#include "Stereo.h"

namespace velmorafx
{
// Module 4: a memoryless waveshaper ("Warm", "Crunch", "Fuzz") followed by a 20 Hz DC blocker.
class Distortion
{
public:
    enum Character : int
    {
        warm = 0,
        crunch = 1,
        fuzz = 2
    };

    // Computes the DC blocker's coefficient for `sampleRate`.
    void prepare (float sampleRate) noexcept;
    void reset() noexcept;
    // Per block: character 0 … 2 and drive 0 … 1.
    void update (int character, float drive) noexcept;
    Stereo process (Stereo input) noexcept;
    // The first n samples of a pass.
    void process (Signal in, Lanes& out, int n) noexcept;

private:
    int character = warm;
    float preGain = 1.0f;
    float compensation = 1.0f;
    float dcCoefficient = 0.00261457f; // 20 Hz at 48 kHz
    std::array<float, 2> dcStates {};
};
} // namespace velmorafx
