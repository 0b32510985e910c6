#include "EngineBench.h"

#include "../../tests/engine/EngineHarness.h"

using namespace velmorafx;

namespace
{
Settings allSixOn()
{
    Settings s = test::defaultSnapshot();
    s.on = { true, true, true, true, true, true };
    s.filterHP = 80.0f;
    s.filterLP = 9000.0f;
    return s;
}

const Patch allSixSerial = Patch::fromWord (0x0008'0401'1080'2002ull);
} // namespace

// All six modules running on noise, in the Parallel (blocks of 512 and 32) and the All-six-serial
// routings.
static void FullRackParallel (benchmark::State& state)
{
    const bench::FlushDenormals flush;
    bench::runEngine (state, allSixOn(), Patch::fromWord (parallelPatchWord), nullptr, (int) state.range (0));
}
BENCHMARK (FullRackParallel)->ArgName ("block")->Arg (512)->Arg (32);

// In series the delays, reverb and doubler are inserts at half mix, so each passes its input on
// from the start instead of holding the chain silent for a delay time.
static void FullRackSerial (benchmark::State& state)
{
    const bench::FlushDenormals flush;
    Settings s = allSixOn();
    s.insert = { true, true, true, false, false, true };
    s.amount = { 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f };
    bench::runEngine (state, s, allSixSerial);
}
BENCHMARK (FullRackSerial);

// All six on but the input silent for longer than every tail: only the dry path should cost
// anything, the gated modules resting once their tails ran out, the filter and the distortion once
// all they keep is silent.
static void IdleRack (benchmark::State& state)
{
    const bench::FlushDenormals flush;
    const Settings s = allSixOn();
    Engine engine;
    engine.prepare (bench::rate, s);
    std::vector<float> left (bench::blockSize), right (bench::blockSize);
    for (int i = 0; i < (int) (10.0f * bench::rate) / bench::blockSize; ++i)
    {
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        engine.process (left.data(), right.data(), bench::blockSize, s, 120.0f);
    }
    for (auto _ : state)
    {
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        engine.process (left.data(), right.data(), bench::blockSize, s, 120.0f);
        benchmark::DoNotOptimize (left.data());
    }
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * bench::blockSize,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (IdleRack);

// The dry path plus the two ungated modules at work on sound (bench::runEngine's noise).
static void FilterAndDistortionOnly (benchmark::State& state)
{
    const bench::FlushDenormals flush;
    Settings s = allSixOn();
    s.on = { false, false, false, true, true, false };
    bench::runEngine (state, s, Patch::fromWord (parallelPatchWord));
}
BENCHMARK (FilterAndDistortionOnly);
