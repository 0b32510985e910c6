/*
 * Turns edge frequencies, resonances and slopes into biquad coefficients, and moves each edge
 * between slopes without a jump. A configure() call limits the values, recomputes an edge only
 * when its cached settings differ, then sets how many stages run. A slope change only starts a
 * fade: stepFades() shifts the output weights sample by sample, and a later configure() drops the
 * stages the fade no longer needs.
 */
#include "FlexDSP.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velmorafx
{
namespace
{
constexpr double twoPiD = 6.283185307179586;
constexpr double butterworthQ = 0.7071067811865476;
constexpr double maxResonanceGain = 5.65685424949238; // Q 0.7071 × 5.657 = 4.0 at resonance 100
constexpr double weightFloor = 1.0e-7;

// Limits x to lo … hi; a NaN becomes lo, so a bad value cannot poison the coefficients.
double bounded (double x, double lo, double hi) noexcept { return x > lo ? (x < hi ? x : hi) : lo; }

std::size_t at (int i) noexcept { return (std::size_t) i; }

// Puts all weight on the edge's own slope.
void endFade (FlexDSP::Edge& e) noexcept
{
    e.weights = { 0.0, 0.0, 0.0 };
    e.weights[at (e.slope)] = 1.0;
    e.fading = false;
}
} // namespace

FlexDSP::FlexDSP() noexcept { configure (20.0, 20000.0, 0.0, 0.0, 1, 1); }

void FlexDSP::prepare (double rate) noexcept
{
    sampleRate = rate;
    fadeCoefficient = 1.0 - std::exp (-1.0 / (0.005 * rate));
    // Limited settings are never negative, so −1 matches none and both edges are recomputed at the
    // new rate.
    hpFrequency = lpFrequency = hpResonance = lpResonance = -1.0;
    configure (20.0, 20000.0, 0.0, 0.0, 1, 1);
    reset();
}

void FlexDSP::configure (double hp, double lp, double hpRes, double lpRes, int hpSlope, int lpSlope) noexcept
{
    hp = bounded (hp, 20.0, 17850.0);
    lp = bounded (lp, -1.0, 20000.0);
    // A NaN low-pass became −1 above and is raised here too. The highest high-pass, 17850 Hz,
    // gives 19992 Hz, still within the 20000 limit.
    lp = lp < edgeRatio * hp ? edgeRatio * hp : lp;
    hpRes = bounded (hpRes, 0.0, 100.0);
    lpRes = bounded (lpRes, 0.0, 100.0);

    if (hp != hpFrequency || hpRes != hpResonance)
    {
        hpFrequency = hp;
        hpResonance = hpRes;
        computeEdge (highPass, hp, hpRes);
    }
    if (lp != lpFrequency || lpRes != lpResonance)
    {
        lpFrequency = lp;
        lpResonance = lpRes;
        computeEdge (lowPass, lp, lpRes);
    }
    setSlope (highPass, hpSlope);
    setSlope (lowPass, lpSlope);
}

// Cookbook high-pass or low-pass sections at `hz`; only the first carries the resonance, the others
// are plain Butterworth-Q sections that steepen the slope.
void FlexDSP::computeEdge (int which, double hz, double resonance) noexcept
{
    // The cap keeps the angle below π at low rates: at 44.1 kHz, 20000 Hz becomes 19845 Hz.
    const double w = twoPiD * std::min (0.45 * sampleRate, hz) / sampleRate;
    const double sinW = std::sin (w);
    const double cosW = std::cos (w);
    const double b0 = which == highPass ? (1.0 + cosW) * 0.5 : (1.0 - cosW) * 0.5;
    const double b1 = which == highPass ? -(1.0 + cosW) : 1.0 - cosW;

    auto section = [&] (double alpha) {
        const double norm = 1.0 / (1.0 + alpha);
        return Coefficients { b0 * norm, b1 * norm, b0 * norm, -2.0 * cosW * norm, (1.0 - alpha) * norm };
    };

    auto& c = coefficients[at (which)];
    // Resonance raises Q exponentially: 50 gives 0.7071 × √5.657, about 1.68.
    c[0] = section (sinW / (2.0 * butterworthQ * std::pow (maxResonanceGain, resonance / 100.0)));
    c[1] = c[2] = c[3] = section (sinW / 1.4142135623730951);
}

void FlexDSP::setSlope (int which, int slope) noexcept
{
    Edge& e = edges[at (which)];
    slope = slope < 0 ? 0 : (slope > 2 ? 2 : slope);

    // A fade keeps the stages it fades from running.
    int run = stagesFor (slope);
    // Going from slope 2 to 0, all four stages run on until weight 2 has faded.
    if (e.weights[1] > weightFloor && run < 2)
        run = 2;
    if (e.weights[2] > weightFloor)
        run = 4;

    // Stages that were not running hold old memory, so they start from zero.
    if (run > e.stages)
        for (auto& channel : state)
            for (int k = e.stages; k < run; ++k)
                channel[at (which)][at (k)] = {};
    e.stages = run;

    if (slope != e.slope)
    {
        // The weights stay as they are, so a change during a fade continues from the current mix.
        e.slope = slope;
        e.fading = true;
    }
}

void FlexDSP::reset() noexcept
{
    state = {};
    for (auto& e : edges)
    {
        endFade (e);
        e.stages = stagesFor (e.slope);
    }
}

void FlexDSP::stepFades() noexcept
{
    for (auto& e : edges)
    {
        if (! e.fading)
            continue;
        bool settled = true;
        for (int i = 0; i < 3; ++i)
        {
            const double target = i == e.slope ? 1.0 : 0.0;
            double& w = e.weights[at (i)];
            // All three weights move by the same fraction, so their sum stays 1 apart from
            // rounding.
            w += (target - w) * fadeCoefficient;
            settled = settled && std::abs (target - w) <= weightFloor;
        }
        if (settled)
            endFade (e);
    }
}
} // namespace velmorafx
