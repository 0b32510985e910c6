#include "Distortion.h"

#include <cmath>

#include "Smoothing.h"

namespace velmorafx
{
namespace
{
float warmCurve (float x) noexcept { return x / std::sqrt (x * x + 1.0f); }

// The even term makes the curve lopsided; the last factor flattens the loudest peaks.
float crunchCurve (float x) noexcept
{
    const float u = x + 0.12f * x * x;
    return u / std::sqrt (u * u + 1.0f) / (1.0f + 0.08f * std::abs (x));
}

float fuzzCurve (float x) noexcept { return limited (x, -0.8f, 0.8f); }

float shaped (int character, float x) noexcept
{
    switch (character)
    {
        case Distortion::warm: return warmCurve (x);
        case Distortion::crunch: return crunchCurve (x);
        default: return fuzzCurve (x);
    }
}

// The shaper is memoryless, so a whole pass goes through it in one loop the compiler runs as vectors.
template <typename Curve>
void shapePass (Signal in, Lanes& out, int n, float preGain, float compensation, Curve curve) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        out.left[i] = curve (in.left[i] * preGain) * compensation;
        out.right[i] = curve (in.right[i] * preGain) * compensation;
    }
}

void blockDC (float* x, float& state, float coefficient, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        state += (x[i] - state) * coefficient;
        x[i] -= state;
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
    switch (character)
    {
        case warm: shapePass (in, out, n, preGain, compensation, warmCurve); break;
        case crunch: shapePass (in, out, n, preGain, compensation, crunchCurve); break;
        default: shapePass (in, out, n, preGain, compensation, fuzzCurve); break;
    }
    blockDC (out.left, dcStates[0], dcCoefficient, n);
    blockDC (out.right, dcStates[1], dcCoefficient, n);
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
