#include "Filter.h"

#include <cmath>

namespace velmorafx
{
namespace
{
constexpr double edgeSmoothingSeconds = 0.018;

// Moves `value` toward `goal` by the block step, landing on it once close enough.
void glideToward (double& value, double goal, double step) noexcept
{
    value += (goal - value) * step;
    if (std::abs (goal - value) < 0.00001)
        value = goal;
}

// Soft knee above 0.65, approaching 0.8: resonant peaks and hot input stay bounded. A non-finite
// result is dropped rather than limited.
double softLimit (double y) noexcept
{
    if (! std::isfinite (y))
        return 0.0;
    const double magnitude = std::abs (y);
    return magnitude > 0.65 ? std::copysign (0.65 + 0.15 * std::tanh ((magnitude - 0.65) / 0.15), y) : y;
}

double finiteOrSilent (float x) noexcept { return std::isfinite (x) ? (double) x : 0.0; }

// High-pass, then low-pass, then the limiter; a bad input sample is taken as silence.
float filtered (FlexDSP& flex, float input, int channel) noexcept
{
    const double x = finiteOrSilent (input);
    return (float) softLimit (flex.edge (flex.edge (x, channel, FlexDSP::highPass), channel, FlexDSP::lowPass));
}
} // namespace

void Filter::prepare (float rate) noexcept
{
    sampleRate = rate;
    flex.prepare ((double) rate);
    // The block smoothing step depends on the rate too, so have the next block recompute it.
    lastBlockSize = 0;
    blockCoefficient = 1.0;
    reset();
}

void Filter::reset() noexcept
{
    restart();
    legacy.reset();
}

void Filter::snapStart() noexcept { snapping = true; }

void Filter::update (const Settings& s, bool running, int numSamples) noexcept
{
    const bool snap = snapping;
    snapping = false;
    updatedRunning = running;
    updatedBlockSize = numSamples;
    modern = s.filterModern;
    target = { s.filterHP, s.filterLP, s.filterHPRes, s.filterLPRes };
    hpSlope = s.filterHPSlope;
    lpSlope = s.filterLPSlope;

    if (! modern)
        legacy.update (s.filterMode, s.frequency, s.shape, sampleRate);

    if (! (modern && running))
    {
        smoothReady = false;
        wasActive = false;
        resting = true;
        return;
    }

    if (! wasActive)
        restart();
    if (numSamples != lastBlockSize)
    {
        lastBlockSize = numSamples;
        blockCoefficient = 1.0 - std::exp (-(double) numSamples / (edgeSmoothingSeconds * (double) sampleRate));
    }
    glide();
    configure();
    if (snap)
        flex.reset(); // ends the slope fades; its memory holds nothing yet
    resting = smoothed == target && flex.steady();
}

bool Filter::rests (bool running, int numSamples) const noexcept
{
    return resting && running == updatedRunning && numSamples == updatedBlockSize;
}

// A fresh start after the module was idle: nothing of the old signal or settings carries over.
void Filter::restart() noexcept
{
    flex.reset();
    smoothReady = false;
    resting = false;
}

void Filter::glide() noexcept
{
    if (smoothReady)
    {
        glideToward (smoothed.hp, target.hp, blockCoefficient);
        glideToward (smoothed.lp, target.lp, blockCoefficient);
        glideToward (smoothed.hpRes, target.hpRes, blockCoefficient);
        glideToward (smoothed.lpRes, target.lpRes, blockCoefficient);
    }
    else
    {
        smoothed = target;
        smoothReady = true;
    }
}

void Filter::configure() noexcept
{
    flex.configure (smoothed.hp, smoothed.lp, smoothed.hpRes, smoothed.lpRes, hpSlope, lpSlope);
    wasActive = true;
}

void Filter::process (Signal in, Lanes& out, int n) noexcept
{
    if (! modern || ! smoothReady || ! flex.steady())
    {
        eachSample (in, out, 0, n, [this] (Stereo x) { return process (x); });
        return;
    }
    wasActive = true;
    // Silence into edges that hold only silence comes out as silence, without being worked out.
    if (allZero (in, n) && flex.silent())
        return writeSilence (out, n);
    FlexDSP::Pair x[passLength];
    for (int i = 0; i < n; ++i)
        x[i] = FlexDSP::Pair { finiteOrSilent (in.left[i]), finiteOrSilent (in.right[i]) };
    flex.edgePass (FlexDSP::highPass, x, n);
    flex.edgePass (FlexDSP::lowPass, x, n);
    for (int i = 0; i < n; ++i)
    {
        out.left[i] = (float) softLimit (x[i][0]);
        out.right[i] = (float) softLimit (x[i][1]);
    }
}

Stereo Filter::process (Stereo input) noexcept
{
    if (! modern)
        return legacy.process (input);

    // The routing made the module active in the middle of a block.
    if (! smoothReady)
    {
        restart();
        glide();
        configure();
    }
    wasActive = true;

    flex.advanceFades();
    return { filtered (flex, input.left, 0), filtered (flex, input.right, 1) };
}
} // namespace velmorafx
