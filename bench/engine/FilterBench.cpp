#include "EngineBench.h"

#include "../../tests/engine/EngineHarness.h"

using namespace velmorafx;

namespace
{
const Patch parallel = Patch::fromWord (parallelPatchWord);

// The edge filter alone, both edges at `slope` (0, 1, 2: 12, 24, 48 dB per octave), a mid-band
// setting with some resonance.
Settings edgeSettings (int slope)
{
    Settings s = test::soloSnapshot (filterPort);
    s.filterHP = 120.0f;
    s.filterLP = 6000.0f;
    s.filterHPRes = 30.0f;
    s.filterLPRes = 30.0f;
    s.filterHPSlope = s.filterLPSlope = slope;
    return s;
}

void EdgeFilter (benchmark::State& state)
{
    const Settings s = edgeSettings ((int) state.range (0));
    bench::runEngine (state, s, parallel);
}

// The slope flips to the next one every block, so both edges are always fading. The fade never
// settles, so the weights heading for 0 decay into the denormal range: run under the frame's flush.
void EdgeFilterSlopeFade (benchmark::State& state)
{
    const Settings s = edgeSettings ((int) state.range (0));
    const Settings other = edgeSettings (((int) state.range (0) + 1) % 3);
    const bench::FlushDenormals flushed;
    bench::runEngine (state, s, parallel, &other);
}

// The older tone control and band-pass characters.
void OlderFilter (benchmark::State& state)
{
    Settings s = test::soloSnapshot (filterPort);
    s.filterModern = false;
    s.filterMode = (int) state.range (0);
    bench::runEngine (state, s, parallel);
}

void DistortionShaper (benchmark::State& state)
{
    Settings s = test::soloSnapshot (distortionPort);
    s.driveMode = (int) state.range (0);
    s.drive = 0.5f;
    bench::runEngine (state, s, parallel);
}

// Doubling in insert use, so its output reaches the Output port; "Chorus" at full spread.
void DoublingChorus (benchmark::State& state)
{
    Settings s = test::soloSnapshot (doublingPort);
    s.insert[doublingPort] = true;
    s.doubleMode = 2;
    s.spread = 1.0f;
    bench::runEngine (state, s, parallel);
}
} // namespace

BENCHMARK (EdgeFilter)->DenseRange (0, 2);
BENCHMARK (EdgeFilterSlopeFade)->DenseRange (0, 2);
BENCHMARK (OlderFilter)->DenseRange (0, 2);
BENCHMARK (DistortionShaper)->DenseRange (0, 2);
BENCHMARK (DoublingChorus);
