#include "Distortion.h"

#include <algorithm>
#include <cmath>

#include "Smoothing.h"

namespace velmorafx
{
namespace
{
constexpr float fuzzLimit = 0.8f;

float warmCurve (float x) noexcept { return x / std::sqrt (x * x + 1.0f); }

// The even term makes the curve lopsided; the last factor flattens the loudest peaks.
float crunchCurve (float x) noexcept
{
    const float u = x + 0.12f * x * x;
    return u / std::sqrt (u * u + 1.0f) / (1.0f + 0.08f * std::abs (x));
}

float fuzzCurve (float x) noexcept { return limited (x, -fuzzLimit, fuzzLimit); }

// The hard limit's mean over the straight line from one sample to the next (its antiderivative's
// difference quotient): the corners the limit cuts into the line then make far less above Nyquist
// than the limit taken at the samples. Written as a weighted mean of the line's three pieces (below,
// inside and above the limits), which needs no subtraction of nearly equal values.
float fuzzMean (float from, float to) noexcept
{
    const float lo = std::min (from, to), hi = std::max (from, to);
    const float a = limited (lo, -fuzzLimit, fuzzLimit), b = limited (hi, -fuzzLimit, fuzzLimit);
    const float below = std::min (hi, -fuzzLimit) - std::min (lo, -fuzzLimit);
    const float above = std::max (hi, fuzzLimit) - std::max (lo, fuzzLimit);
    const float inside = b - a;
    const float span = below + inside + above;
    const float sum = fuzzLimit * (above - below) + inside * 0.5f * (a + b);
    return span > 0.0f ? sum / span : a;
}

template <typename Curve>
void shapeEach (float* x, int count, float preGain, float compensation, Curve curve) noexcept
{
    for (int i = 0; i < count; ++i)
        x[i] = curve (x[i] * preGain) * compensation;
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

void Distortion::reset() noexcept
{
    dcStates = {};
    lastDriven = {};
    for (auto& o : oversamplers)
        o.reset();
}

void Distortion::update (int newCharacter, float drive) noexcept
{
    static constexpr float driveScale[] = { 5.0f, 16.0f, 35.0f };
    character = limited (newCharacter, 0, 2);
    preGain = 1.0f + driveScale[character] * limited (drive, 0.0f, 1.0f);
    // Keeps the loudness roughly level as the drive rises.
    compensation = 1.0f / std::sqrt (preGain);
}

float Distortion::steady (float x) const noexcept
{
    const float driven = x * preGain;
    switch (character)
    {
        case warm: return warmCurve (driven) * compensation;
        case crunch: return crunchCurve (driven) * compensation;
        default: return fuzzCurve (driven) * compensation;
    }
}

// `count` four-fold samples in place. x[-1] is free for the last sample before them.
void Distortion::shape (float* x, float& last, int count) const noexcept
{
    switch (character)
    {
        case warm: shapeEach (x, count, preGain, compensation, warmCurve); break;
        case crunch: shapeEach (x, count, preGain, compensation, crunchCurve); break;
        default:
        {
            // Each sample with the one before it, so the samples are driven first, in a loop of
            // their own, and the means taken in a second one.
            for (int i = 0; i < count; ++i)
                x[i] *= preGain;
            x[-1] = last;
            last = x[count - 1];
            for (int i = count - 1; i >= 0; --i)
                x[i] = fuzzMean (x[i - 1], x[i]) * compensation;
            break;
        }
    }
}

void Distortion::process (Signal in, Lanes& out, int n) noexcept
{
    // The shapers are not symmetric ("Crunch"), so the DC they produce is blocked after them.
    const float* const inputs[] = { in.left, in.right };
    float* const outputs[] = { out.left, out.right };
    for (std::size_t c = 0; c < 2; ++c)
    {
        float* const x = fast.data() + 1;
        oversamplers[c].up (inputs[c], x, n);
        shape (x, lastDriven[c], Oversampler::factor * n);
        oversamplers[c].down (x, outputs[c], n);
        blockDC (outputs[c], dcStates[c], dcCoefficient, n);
    }
}
} // namespace velmorafx
