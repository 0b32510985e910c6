#pragma once

#include <array>
#include <cmath>

#include "ReverbTables.h"
#include "Smoothing.h"
#include "Stereo.h"

namespace velmorafx
{
// The reverb's output stage: the environment's tone (the Hall's band cut, or Room and Plate's
// 6500 Hz blend), its high shelf, the early reflections mixed in, and the user's high-pass and
// low-pass. Both channels share the coefficients; their states sit side by side so each step
// runs on the pair at once.
class ReverbTone
{
public:
    void reset() noexcept { state = {}; }

    // Per block, for the environment, the `hpf` and `lpf` settings in Hz and the sample rate.
    void update (const reverbtables::Environment& env, float hpfHz, float lpfHz, float sampleRate) noexcept
    {
        bandCut = env.modulated;
        cutLowCoefficient = onePole (reverbtables::bandCutLowHz, sampleRate);
        cutHighCoefficient = onePole (reverbtables::bandCutHighHz, sampleRate);
        highCutCoefficient = onePole (reverbtables::highCutHz, sampleRate);
        highPassCoefficient = onePole (hpfHz, sampleRate);
        lowPassCoefficient = onePole (lpfHz, sampleRate);
        earlyGain = env.earlyGain;

        // Cookbook high shelf, with the table's A used directly as the shelf's A. Its corner is held
        // below Nyquist like every other filter here: at low sample rates (the Hall's 4500 Hz at 8 kHz)
        // a corner past Nyquist makes the shelf unstable and the output runs away.
        const double a = env.shelfA;
        const double w = std::min ((double) env.shelfOmega, twoPi * 0.45 * (double) sampleRate) / (double) sampleRate;
        const double cosW = std::cos (w), twoRootAAlpha = 2.0 * std::sqrt (a) * std::sin (w) * 0.70710677;
        const double a0 = (a + 1.0) - (a - 1.0) * cosW + twoRootAAlpha;
        b0 = (float) (a * ((a + 1.0) + (a - 1.0) * cosW + twoRootAAlpha) / a0);
        b1 = (float) (-2.0 * a * ((a - 1.0) + (a + 1.0) * cosW) / a0);
        b2 = (float) (a * ((a + 1.0) + (a - 1.0) * cosW - twoRootAAlpha) / a0);
        a1 = (float) (2.0 * ((a - 1.0) - (a + 1.0) * cosW) / a0);
        a2 = (float) (((a + 1.0) - (a - 1.0) * cosW - twoRootAAlpha) / a0);
    }

    // One sample: the late signal `wet` and the early reflections `early` in, the module's output out.
    Stereo process (Stereo wet, Stereo early) noexcept
    {
        using namespace reverbtables;
        const Pair d { wet.left, wet.right }, e { early.left, early.right };
        Pair y;
        if (bandCut)
        {
            // Hall: a gentle dip between 180 and 750 Hz against boominess, then the shelf.
            Pair b;
            for (std::size_t c = 0; c < 2; ++c)
            {
                state.cutLow[c] += (d[c] - state.cutLow[c]) * cutLowCoefficient;
                state.cutHigh[c] += (d[c] - state.cutHigh[c]) * cutHighCoefficient;
                b[c] = d[c] - bandCutDepth * (state.cutHigh[c] - state.cutLow[c]);
            }
            b = shelf (b);
            for (std::size_t c = 0; c < 2; ++c)
                y[c] = lateGain * b[c] + earlyGain * e[c];
        }
        else
        {
            for (std::size_t c = 0; c < 2; ++c)
            {
                state.highCut[c] += (d[c] - state.highCut[c]) * highCutCoefficient;
                y[c] = lateGain * ((1.0f - highCutBlend) * d[c] + highCutBlend * state.highCut[c]) + earlyGain * e[c];
            }
        }
        Pair out;
        for (std::size_t c = 0; c < 2; ++c)
        {
            state.low[c] += (y[c] - state.low[c]) * highPassCoefficient;
            state.out[c] += ((y[c] - state.low[c]) - state.out[c]) * lowPassCoefficient;
            out[c] = state.out[c];
        }
        if (! bandCut)
            out = shelf (out);
        return { out[0], out[1] };
    }

private:
    using Pair = std::array<float, 2>;

    // Transposed direct form II.
    Pair shelf (Pair x) noexcept
    {
        Pair y;
        for (std::size_t c = 0; c < 2; ++c)
        {
            y[c] = b0 * x[c] + state.z1[c];
            state.z1[c] = b1 * x[c] - a1 * y[c] + state.z2[c];
            state.z2[c] = b2 * x[c] - a2 * y[c];
        }
        return y;
    }

    struct State
    {
        Pair cutLow {}, cutHigh {}; // Hall band cut: one-poles at 180 and 750 Hz
        Pair highCut {};            // Room, Plate: one-pole at 6500 Hz
        Pair z1 {}, z2 {};          // shelf
        Pair low {}, out {};        // high-pass and low-pass
    };
    State state;

    bool bandCut = false;
    float cutLowCoefficient = 0.0f, cutHighCoefficient = 0.0f, highCutCoefficient = 0.0f;
    float highPassCoefficient = 0.0f, lowPassCoefficient = 0.0f;
    float earlyGain = 0.0f;
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};
} // namespace velmorafx
