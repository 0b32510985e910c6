#include "EngineBench.h"

#include <optional>

#include "../../tests/engine/EngineHarness.h"

using namespace velmorafx;

namespace
{
Settings reverbAlone (int verbMode, float decay)
{
    Settings s = test::soloSnapshot (reverbPort);
    s.verbMode = verbMode;
    s.decay = decay;
    return s;
}
} // namespace

// The reverb alone in the Parallel routing on continuous noise; its own cost is this minus DryPath.
static void ReverbAlone (benchmark::State& state, int verbMode, float decay)
{
    bench::runEngine (state, reverbAlone (verbMode, decay), Patch::fromWord (parallelPatchWord));
}
BENCHMARK_CAPTURE (ReverbAlone, Room, 0, 2.3f);
BENCHMARK_CAPTURE (ReverbAlone, Hall, 1, 2.3f);
BENCHMARK_CAPTURE (ReverbAlone, Plate, 2, 2.3f);
BENCHMARK_CAPTURE (ReverbAlone, RoomShortest, 0, 0.3f);
BENCHMARK_CAPTURE (ReverbAlone, HallLongest, 1, 8.0f);

// The same settings after the input has stopped: the module keeps running on silence for its whole
// tail, down to levels where denormal arithmetic would show as a slowdown against the active figure
// above. Before the tail runs out a short noise burst restarts it, untimed. `flush` runs the blocks
// as the plug-in does; without it the input allpasses, fed with silence, settle on the smallest
// denormals and stay there, which shows what the frame's flush is for.
static void ReverbSilentTail (benchmark::State& state, int verbMode, float decay, bool flush)
{
    const Settings s = reverbAlone (verbMode, decay);
    Engine engine;
    engine.requestPatch (Patch::fromWord (parallelPatchWord));
    engine.prepare (bench::rate, s);

    const auto burstLeft = bench::noise (bench::blockSize * 16, 1), burstRight = bench::noise (bench::blockSize * 16, 2);
    std::vector<float> left (bench::blockSize), right (bench::blockSize);
    std::int64_t silentLeft = 0;
    auto restart = [&] {
        for (std::size_t i = 0; i < burstLeft.size(); i += bench::blockSize)
        {
            std::copy_n (burstLeft.begin() + (std::ptrdiff_t) i, bench::blockSize, left.begin());
            std::copy_n (burstRight.begin() + (std::ptrdiff_t) i, bench::blockSize, right.begin());
            engine.process (left.data(), right.data(), bench::blockSize, s, 120.0f);
        }
        silentLeft = engine.tailLength (reverbPort);
    };
    restart();

    for (auto _ : state)
    {
        if (silentLeft < bench::blockSize)
        {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        std::optional<bench::FlushDenormals> flushed;
        if (flush)
            flushed.emplace();
        engine.process (left.data(), right.data(), bench::blockSize, s, 120.0f);
        benchmark::DoNotOptimize (left.data());
        silentLeft -= bench::blockSize;
    }
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * bench::blockSize,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE (ReverbSilentTail, RoomShortest, 0, 0.3f, true);
BENCHMARK_CAPTURE (ReverbSilentTail, HallLongest, 1, 8.0f, true);
BENCHMARK_CAPTURE (ReverbSilentTail, HallLongestUnflushed, 1, 8.0f, false);
