/*
 * Times the whole plug-in processor on a continuous signal, each benchmark handing its parameter
 * values to one shared runner that sets them, prepares the processor and then loops over blocks.
 */
#include <benchmark/benchmark.h>

#include "Processor.h"

namespace
{
void setPlain (VelmoraFXProcessor& p, const char* id, float plain)
{
    // The id must belong to an existing parameter: getParameter returns null for an unknown one.
    auto* parameter = p.parameters().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

// processBlock as a host calls it, at 48 kHz in blocks of 512, on a steady two-tone signal.
// "per_sample" is the time per stereo sample.
void runProcessor (benchmark::State& state, std::initializer_list<std::pair<const char*, float>> settings)
{
    VelmoraFXProcessor p;
    for (auto [id, value] : settings)
        setPlain (p, id, value);
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    float phase = 0.0f;
    for (auto _ : state)
    {
        // processBlock overwrites its input, so the block is refilled each time, and this loop is
        // part of the measured time. A step of 0.0575 rad is about 439 Hz at 48 kHz on the left,
        // 659 Hz on the right.
        for (int i = 0; i < 512; ++i, phase += 0.0575f)
        {
            block.setSample (0, i, 0.3f * std::sin (phase));
            block.setSample (1, i, 0.3f * std::sin (phase * 1.5f));
        }
        p.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    // Samples over time, inverted: 1000 blocks in 12.8 ms give 25 ns.
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * 512,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

static void ProcessBlockDefault (benchmark::State& state) { runProcessor (state, {}); }
BENCHMARK (ProcessBlockDefault);

static void ProcessBlockParallelAllSix (benchmark::State& state)
{
    // on2 is not set, so it keeps its default.
    runProcessor (state, { { "on0", 1 }, { "on1", 1 }, { "on3", 1 }, { "on4", 1 }, { "on5", 1 } });
}
BENCHMARK (ProcessBlockParallelAllSix);

static void ProcessBlockAllSixSerial (benchmark::State& state)
{
    runProcessor (state, { { "patch", 4 }, { "on0", 1 }, { "on1", 1 }, { "on3", 1 }, { "on4", 1 }, { "on5", 1 } });
}
BENCHMARK (ProcessBlockAllSixSerial);
