#include "Distortion.h"

#include <cmath>

#include "Smoothing.h"

namespace velmorafx
{
namespace
{
float shaped (int character, float x) noexcept
{
    switch (character)
    {
        case Distortion::warm: return x / std::sqrt (x * x + 1.0f);
        case Distortion::crunch:
        {
            // The even term makes the curve lopsided; the last factor flattens the loudest peaks.
            const float u = x + 0.12f * x * x;
            return u / std::sqrt (u * u + 1.0f) / (1.0f + 0.08f * std::abs (x));
        }
        default: return limited (x, -0.8f, 0.8f);
    }
}
} // namespace

void Distortion::prepare (float sampleRate) noexcept { dcCoefficient = onePole (20.0f, sampleRate); }

void Distortion::reset() noexcept { dcStates = {}; }

void Distortion::update (int newCharacter, float drive) noexcept
{
    static constexpr float driveScale[] = { 5.0f, 16.0f, 35.0f };
    character = limited (newCharacter, 0, 2);
    preGain = 1.0f + driveScale[character] * limited (drive, 0.0f, 1.0f);
    // Keeps the loudness roughly level as the drive rises.
    compensation = 1.0f / std::sqrt (preGain);
}

void Distortion::process (Signal in, Lanes& out, int n) noexcept
{
    eachSample (in, out, 0, n, [this] (Stereo x) { return process (x); });
}

Stereo Distortion::process (Stereo input) noexcept
{
    // The shapers are not symmetric ("Crunch"), so the DC they produce is blocked after them.
    auto run = [this] (float x, float& dcState) {
        const float y = shaped (character, x * preGain) * compensation;
        dcState += (y - dcState) * dcCoefficient;
        return y - dcState;
    };
    return { run (input.left, dcStates[0]), run (input.right, dcStates[1]) };
}
} // namespace velmorafx
