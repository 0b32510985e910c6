#pragma once

#include "FlexDSP.h"
#include "LegacyFilter.h"
#include "Pass.h"
#include "Settings.h"
#include "Stereo.h"

namespace velmorafx
{
// Module 3: the resonant edge filter with its soft limiter, or, for older saved states, the tone
// and band-pass characters.
class Filter
{
public:
    // Sets the sample rate, forgets cached coefficients and clears all state.
    void prepare (float sampleRate) noexcept;
    // Clears the filter memories, ends slope fades and lets the next block take its settings unsmoothed.
    void reset() noexcept;

    // After a restart, before its first update: nothing has sounded since, so that update takes its
    // slopes at once rather than fading to them.
    void snapStart() noexcept;
    // Per block, after the engine's update: legacy coefficients, and the edge filter's smoothing
    // and configuration when it is in use (`running`: switched on and reachable in the routing).
    void update (const Settings& settings, bool running, int numSamples) noexcept;
    // Whether another update with the settings of the last one would change nothing: the edge
    // filter has reached them with no slope fading (or is not in use), for the same `running` and
    // block size.
    bool rests (bool running, int numSamples) const noexcept;

    Stereo process (Stereo input) noexcept;
    // The first n samples of a pass.
    void process (Signal in, Lanes& out, int n) noexcept;

    const FlexDSP& edgeFilter() const noexcept { return flex; }

private:
    struct EdgeSettings
    {
        double hp = 20.0, lp = 20000.0, hpRes = 0.0, lpRes = 0.0;

        bool operator== (const EdgeSettings& o) const noexcept
        {
            return hp == o.hp && lp == o.lp && hpRes == o.hpRes && lpRes == o.lpRes;
        }
    };

    void restart() noexcept;
    void glide() noexcept;
    void configure() noexcept;

    FlexDSP flex;
    LegacyFilter legacy;
    float sampleRate = 48000.0f;
    bool modern = false;

    // Block-rate smoothing of the edge filter's settings.
    EdgeSettings target, smoothed;
    int hpSlope = 1, lpSlope = 1;
    // What the last update was for, and whether it left the filter resting.
    bool updatedRunning = false;
    int updatedBlockSize = 0;
    bool resting = false;
    bool smoothReady = false;
    bool snapping = false;
    bool wasActive = false;
    int lastBlockSize = 0;
    double blockCoefficient = 1.0;
};
} // namespace velmorafx
