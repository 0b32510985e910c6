#pragma once

#include "Stereo.h"

namespace velmorafx
{
// Module 4: a memoryless waveshaper ("Warm", "Crunch", "Fuzz") followed by a 20 Hz DC blocker.
class Distortion
{
public:
    void prepare (float sampleRate) noexcept;
    void reset() noexcept;
    // Per block: character 0 … 2 and drive 0 … 1.
    void update (int character, float drive) noexcept;
    Stereo process (Stereo input) noexcept;
};
} // namespace velmorafx
