#pragma once

#include <array>
#include <cmath>

#include "ReverbTables.h"
#include "Pass.h"
#include "Smoothing.h"
#include "Stereo.h"

namespace velmorafx
{
// The reverb's output stage: the environment's tone (the Hall's band cut, or Room and Plate's
// 6500 Hz blend), its high shelf, the early reflections mixed in, and the user's high-pass and
// low-pass. Both channels share the coefficients; their states sit side by side as two-lane
// vectors, so each step runs on the pair at once.
class ReverbTone
{
public:
    void reset() noexcept { state = {}; }

    // Per block, for the environment, the `hpf` and `lpf` settings in Hz and the sample rate.
    void update (const reverbtables::Environment& env, float hpfHz, float lpfHz, float sampleRate) noexcept
    {
        c.bandCut = env.modulated;
        c.cutLow = onePole (reverbtables::bandCutLowHz, sampleRate);
        c.cutHigh = onePole (reverbtables::bandCutHighHz, sampleRate);
        c.highCut = onePole (reverbtables::highCutHz, sampleRate);
        c.highPass = onePole (hpfHz, sampleRate);
        c.lowPass = onePole (lpfHz, sampleRate);
        c.early = env.earlyGain;

        // Cookbook high shelf, with the table's A used directly as the shelf's A. Its corner is held
        // below Nyquist like every other filter here: at low sample rates (the Hall's 4500 Hz at 8 kHz)
        // a corner past Nyquist makes the shelf unstable and the output runs away.
        const double a = env.shelfA;
        const double w = std::min ((double) env.shelfOmega, twoPi * 0.45 * (double) sampleRate) / (double) sampleRate;
        const double cosW = std::cos (w), twoRootAAlpha = 2.0 * std::sqrt (a) * std::sin (w) * 0.70710677;
        const double a0 = (a + 1.0) - (a - 1.0) * cosW + twoRootAAlpha;
        c.b0 = (float) (a * ((a + 1.0) + (a - 1.0) * cosW + twoRootAAlpha) / a0);
        c.b1 = (float) (-2.0 * a * ((a - 1.0) + (a + 1.0) * cosW) / a0);
        c.b2 = (float) (a * ((a + 1.0) + (a - 1.0) * cosW - twoRootAAlpha) / a0);
        c.a1 = (float) (2.0 * ((a - 1.0) - (a + 1.0) * cosW) / a0);
        c.a2 = (float) (((a + 1.0) - (a - 1.0) * cosW - twoRootAAlpha) / a0);
    }

    // One sample: the late signal `wet` and the early reflections `early` in, the module's output out.
    Stereo process (Stereo wet, Stereo early) noexcept
    {
        const Pair y = step (c, state, Pair { wet.left, wet.right }, Pair { early.left, early.right });
        return { y[0], y[1] };
    }

    // The first n samples of `wet` and `early` into `outLeft` and `outRight`.
    void process (const Lanes& wet, const Lanes& early, float* outLeft, float* outRight, int n) noexcept
    {
        // Copies the compiler can keep in registers: the outputs might alias the members.
        const Coefficients k = c;
        State s = state;
        for (int i = 0; i < n; ++i)
        {
            const Pair y = step (k, s, Pair { wet.left[i], wet.right[i] }, Pair { early.left[i], early.right[i] });
            outLeft[i] = y[0];
            outRight[i] = y[1];
        }
        state = s;
    }

private:
    // The left and right channel as one two-lane vector.
    using Pair = float __attribute__ ((vector_size (8)));

    struct Coefficients
    {
        bool bandCut = false;
        float cutLow = 0.0f, cutHigh = 0.0f, highCut = 0.0f, highPass = 0.0f, lowPass = 0.0f;
        float early = 0.0f;
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    struct State
    {
        Pair cutLow {}, cutHigh {}; // Hall band cut: one-poles at 180 and 750 Hz
        Pair highCut {};            // Room, Plate: one-pole at 6500 Hz
        Pair z1 {}, z2 {};          // shelf
        Pair low {}, out {};        // high-pass and low-pass
    };

    static Pair step (const Coefficients& c, State& s, Pair d, Pair e) noexcept
    {
        using namespace reverbtables;
        Pair y;
        if (c.bandCut)
        {
            // Hall: a gentle dip between 180 and 750 Hz against boominess, then the shelf.
            s.cutLow += (d - s.cutLow) * c.cutLow;
            s.cutHigh += (d - s.cutHigh) * c.cutHigh;
            const Pair b = shelf (c, s, d - bandCutDepth * (s.cutHigh - s.cutLow));
            y = lateGain * b + c.early * e;
        }
        else
        {
            s.highCut += (d - s.highCut) * c.highCut;
            y = lateGain * ((1.0f - highCutBlend) * d + highCutBlend * s.highCut) + c.early * e;
        }
        s.low += (y - s.low) * c.highPass;
        s.out += ((y - s.low) - s.out) * c.lowPass;
        return c.bandCut ? s.out : shelf (c, s, s.out);
    }

    // Transposed direct form II.
    static Pair shelf (const Coefficients& c, State& s, Pair x) noexcept
    {
        const Pair y = c.b0 * x + s.z1;
        s.z1 = c.b1 * x - c.a1 * y + s.z2;
        s.z2 = c.b2 * x - c.a2 * y;
        return y;
    }

    Coefficients c;
    State state;
};
} // namespace velmorafx
