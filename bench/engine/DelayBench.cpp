#include "EngineBench.h"

#if defined(__SSE__)
    #include <xmmintrin.h>
#endif

#include "../../tests/engine/EngineHarness.h"

using namespace velmorafx;

namespace
{
const Patch parallel = Patch::fromWord (parallelPatchWord);

// Delay n alone with its current-generation controls: voicing 1, 1/4 note, feedback 0.25.
Settings voiced (int n) { return test::soloSnapshot (n); }

// Delay n alone in the plain ("Original") voicing, with what older states give it: Delay 1 a
// 95 ms slap at feedback 0.08, Delay 2 a quarter note at 0.25.
Settings plain (int n)
{
    Settings s = test::soloSnapshot (n);
    DelaySettings& d = n == 0 ? s.delay1 : s.delay2;
    d.flavor = 0;
    if (n == 0)
    {
        d.mode = 0;
        d.ms = 95.0f;
        d.feedback = 0.08f;
    }
    return s;
}

// A long, high-feedback delay: one burst of noise leaves about 24 s of repeats with silent gaps
// between them, where decaying filter states would turn denormal.
Settings longTail (int flavor)
{
    Settings s = test::soloSnapshot (0);
    s.delay1.flavor = flavor;
    s.delay1.feedback = 0.75f;
    return s;
}

// Flush-to-zero and denormals-are-zero while alive, as the plug-in's processing frame sets them
// around every block. Without it a tail's decaying states turn denormal and cost about twice as much.
class FrameFlushMode
{
public:
    explicit FrameFlushMode (bool enabled)
    {
#if defined(__SSE__)
        if (enabled)
            _mm_setcsr (saved | 0x8040u);
#else
        (void) enabled;
#endif
    }
    ~FrameFlushMode()
    {
#if defined(__SSE__)
        _mm_setcsr (saved);
#endif
    }
    FrameFlushMode (const FrameFlushMode&) = delete;
    FrameFlushMode& operator= (const FrameFlushMode&) = delete;

private:
#if defined(__SSE__)
    unsigned int saved = _mm_getcsr();
#endif
};

// Times silent blocks while the delay is still running on its repeats: one block of noise, one
// second of silence untimed, then silent blocks (the iteration count stays inside the tail).
void runSilentTail (benchmark::State& state, const Settings& settings)
{
    Engine engine;
    engine.requestPatch (parallel);
    engine.prepare (bench::rate, settings);
    std::vector<float> left = bench::noise (bench::blockSize, 1), right = bench::noise (bench::blockSize, 2);
    const auto silence = [&] {
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        engine.process (left.data(), right.data(), bench::blockSize, settings, 120.0f);
    };
    engine.process (left.data(), right.data(), bench::blockSize, settings, 120.0f);
    for (int i = 0; i < (int) bench::rate / bench::blockSize; ++i)
        silence();
    for (auto _ : state)
    {
        silence();
        benchmark::DoNotOptimize (left.data());
    }
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * bench::blockSize,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

static void Delay1Voiced (benchmark::State& state) { bench::runEngine (state, voiced (0), parallel); }
static void Delay2Voiced (benchmark::State& state) { bench::runEngine (state, voiced (1), parallel); }
static void Delay1Plain (benchmark::State& state) { bench::runEngine (state, plain (0), parallel); }
static void Delay2Plain (benchmark::State& state) { bench::runEngine (state, plain (1), parallel); }

// The heaviest voicing: seven biquads per channel.
static void Delay2VoicedLong (benchmark::State& state)
{
    Settings s = voiced (1);
    s.delay2.flavor = 3;
    bench::runEngine (state, s, parallel);
}

// The silent part of a tail against the part with input, at the same settings and in the frame's
// flush mode; the unflushed silent figures show what that mode saves.
static void DelayTailWithInput (benchmark::State& state, int flavor)
{
    const FrameFlushMode flush (true);
    bench::runEngine (state, longTail (flavor), parallel);
}
static void DelayTailSilent (benchmark::State& state, int flavor, bool flushed)
{
    const FrameFlushMode flush (flushed);
    runSilentTail (state, longTail (flavor));
}

BENCHMARK (Delay1Voiced);
BENCHMARK (Delay2Voiced);
BENCHMARK (Delay1Plain);
BENCHMARK (Delay2Plain);
BENCHMARK (Delay2VoicedLong);
BENCHMARK_CAPTURE (DelayTailWithInput, Voiced, 1);
BENCHMARK_CAPTURE (DelayTailSilent, Voiced, 1, true)->Iterations (2000);
BENCHMARK_CAPTURE (DelayTailSilent, VoicedUnflushed, 1, false)->Iterations (2000);
BENCHMARK_CAPTURE (DelayTailWithInput, Plain, 0);
BENCHMARK_CAPTURE (DelayTailSilent, Plain, 0, true)->Iterations (2000);
BENCHMARK_CAPTURE (DelayTailSilent, PlainUnflushed, 0, false)->Iterations (2000);
