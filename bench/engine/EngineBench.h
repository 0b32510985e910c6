#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Engine.h"
#include "../../tests/support/TestNoise.h"

namespace velmorafx::bench
{
constexpr int blockSize = 512;
constexpr float rate = 48000.0f;

// Flush-to-zero and denormals-are-zero while in scope, as the plug-in's processing frame sets them
// around every block.
struct FlushDenormals
{
#if defined(__SSE__)
    const unsigned int saved = _mm_getcsr();
    FlushDenormals() { _mm_setcsr (saved | 0x8040u); }
    ~FlushDenormals() { _mm_setcsr (saved); }
    FlushDenormals (const FlushDenormals&) = delete;
    FlushDenormals& operator= (const FlushDenormals&) = delete;
#endif
};

using test::noise;

// Times Engine::process on continuous noise in blocks of `block` samples (512 unless given) at
// 48 kHz. The counter "per_sample" is the time per stereo sample (shown in seconds, e.g. 25n = 25 ns).
// With `alternate`, every other block uses those settings instead.
inline void runEngine (benchmark::State& state, const Settings& settings, const Patch& patch,
                       const Settings* alternate = nullptr, int block = blockSize)
{
    Engine engine;
    engine.requestPatch (patch);
    engine.prepare (rate, settings);
    const auto sourceLeft = noise (blockSize * 64, 1), sourceRight = noise (blockSize * 64, 2);
    std::vector<float> left ((std::size_t) block), right ((std::size_t) block);
    std::size_t offset = 0;
    bool odd = false;
    for (auto _ : state)
    {
        std::copy_n (sourceLeft.begin() + (std::ptrdiff_t) offset, block, left.begin());
        std::copy_n (sourceRight.begin() + (std::ptrdiff_t) offset, block, right.begin());
        offset = (offset + (std::size_t) block) % sourceLeft.size();
        odd = ! odd;
        engine.process (left.data(), right.data(), block, alternate != nullptr && odd ? *alternate : settings, 120.0f);
        benchmark::DoNotOptimize (left.data());
    }
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * block,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace velmorafx::bench
