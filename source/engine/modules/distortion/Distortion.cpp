#include "Distortion.h"

#include <algorithm>
#include <cmath>
#include "Quad.h"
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

constexpr int width = 4;

// The hard limit's mean over the straight line from one sample to the next (its antiderivative's
// difference quotient): the corners the limit cuts into the line then make far less above Nyquist
// than the limit taken at the samples. Written as a weighted mean of the line's pieces below, inside
// and above the limits: each piece's signed length has the sign of the whole step, so nothing
// subtracts nearly equal values. Four at a time.
[[gnu::always_inline]] inline Quad fuzzMean (Quad from, Quad to) noexcept
{
    const Quad top = splat (fuzzLimit), bottom = splat (-fuzzLimit);
    const Quad fromAbove = maximum (from, top), toAbove = maximum (to, top);
    const Quad fromBelow = minimum (from, bottom), toBelow = minimum (to, bottom);
    // The ends limited: x less what lies above the top and below the bottom.
    const Quad a = from - fromAbove - fromBelow, b = to - toAbove - toBelow;
    const Quad below = toBelow - fromBelow, above = toAbove - fromAbove, inside = b - a;
    const Quad step = below + inside + above;
    const Quad sum = fuzzLimit * (above - below) + inside * 0.5f * (a + b);
    // A step of no length is the limit at its point; the divisor is kept from 0 for the lanes
    // that take that.
    const Quad one = splat (1.0f);
    return step != 0.0f ? sum / (step != 0.0f ? step : one) : b;
}

// The same curve over the even and the odd four-fold samples.
template <typename Curve>
void shapeEach (Oversampler& o, int count, float preGain, float compensation, Curve curve) noexcept
{
    const float* const even = o.even();
    const float* const odd = o.odd();
    float* const shapedEven = o.shapedEven();
    float* const shapedOdd = o.shapedOdd();
    for (int i = 0; i < count; ++i)
    {
        shapedEven[i] = curve (even[i] * preGain) * compensation;
        shapedOdd[i] = curve (odd[i] * preGain) * compensation;
    }
}

void blockDC (float* x, float& state, float coefficient, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        state += (x[i] - state) * coefficient;
        x[i] -= state;
    }
    // Decayed so far that silence would no longer move it (its step flushes to 0 or underflows),
    // the memory would stay there for ever: a constant some 700 dB down that keeps the distortion,
    // and whatever follows it, from ever resting.
    if ((0.0f - state) * coefficient == 0.0f)
        state = 0.0f;
}
} // namespace

void Distortion::prepare (float sampleRate) noexcept { dcCoefficient = onePole (20.0f, sampleRate); }

void Distortion::reset() noexcept
{
    dcStates = {};
    for (auto& o : oversamplers)
        o.reset();
    resting = true;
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

// `count` even and as many odd four-fold samples.
void Distortion::shape (Oversampler& over, int count) const noexcept
{
    switch (character)
    {
        case warm: shapeEach (over, count, preGain, compensation, warmCurve); break;
        case crunch: shapeEach (over, count, preGain, compensation, crunchCurve); break;
        default:
        {
            // Each sample's mean over the step from the sample before: an even sample's is the odd
            // one before it, an odd sample's the even one.
            const float* const even = over.even();
            const float* const odd = over.odd();
            float* const shapedEven = over.shapedEven();
            float* const shapedOdd = over.shapedOdd();
            for (int i = 0; i < count; i += width)
            {
                const Quad e = loadQuad (even + i) * preGain, d = loadQuad (odd + i) * preGain;
                storeQuad (shapedEven + i, fuzzMean (loadQuad (odd + i - 1) * preGain, e) * compensation);
                storeQuad (shapedOdd + i, fuzzMean (e, d) * compensation);
            }
            break;
        }
    }
}

void Distortion::process (Signal in, Lanes& out, int n) noexcept
{
    const bool silentIn = allZero (in, n);
    if (silentIn && resting)
        return writeSilence (out, n);

    // The shapers are not symmetric ("Crunch"), so the DC they produce is blocked after them.
    const float* const inputs[] = { in.left, in.right };
    float* const outputs[] = { out.left, out.right };
    for (std::size_t c = 0; c < 2; ++c)
    {
        oversamplers[c].up (inputs[c], n);
        shape (oversamplers[c], 2 * n);
        oversamplers[c].down (outputs[c], n);
        blockDC (outputs[c], dcStates[c], dcCoefficient, n);
    }
    resting = silentIn && dcStates[0] == 0.0f && dcStates[1] == 0.0f && oversamplers[0].silent() && oversamplers[1].silent();
}
} // namespace velmorafx
