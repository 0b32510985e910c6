// Gains by their numbers: what the input and output controls, each module's level and amount, and
// the reverb's cut filters do to the signal, against values written out here from their laws.

#include <complex>
#include <functional>

#include "ProcessorHarness.h"

using namespace velmorafx;

namespace
{
constexpr double rate = 48000.0;
constexpr int length = 14400; // 0.3 s

// The processor's output for `input`, with its parameters set before prepare (so every smoother
// starts on its value).
juce::AudioBuffer<float> renderWith (const std::function<void (VelmoraFXProcessor&)>& setUp, const juce::AudioBuffer<float>& input)
{
    VelmoraFXProcessor p;
    setUp (p);
    test::prepare (p, rate, 512);
    auto b = input;
    test::processAsHeard (p, b, 512);
    return b;
}

juce::AudioBuffer<float> noiseInput()
{
    juce::AudioBuffer<float> b (2, length);
    juce::Random random (3);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            b.setSample (c, i, (random.nextFloat() - 0.5f) * 0.4f);
    return b;
}

// Only module m between Input and Output (the "Custom cables" routing), fully wet.
void alone (VelmoraFXProcessor& p, int m)
{
    for (int k = 0; k < 6; ++k)
        test::setPlain (p, ("on" + std::to_string (k)).c_str(), k == m ? 1.0f : 0.0f);
    test::setPlain (p, "patch", 5.0f);
    for (int k = 0; k < 7; ++k)
        test::setPlain (p, ("edge" + std::to_string (k)).c_str(), k == m ? 128.0f : (k == 6 ? (float) (1 << m) : 0.0f));
    test::setPlain (p, "mix", 100.0f);
    // Echoes that come back within the render.
    test::setPlain (p, "delay1Mode", 0.0f);
    test::setPlain (p, "delay2Mode", 0.0f);
    test::setPlain (p, "delay1Ms", 30.0f);
    test::setPlain (p, "delay2Ms", 45.0f);
}
} // namespace

// At mix 0 the output is the input through both gains: 10^((input + output) ÷ 20).
TEST (Gains, InputAndOutputGainsInDecibels)
{
    struct Row
    {
        float inputDb, outputDb;
        double gain;
    };
    const Row rows[] = {
        { -6, 0, 0.50118723 }, { 0, -6, 0.50118723 }, { 12, 0, 3.98107171 }, { 0, 12, 3.98107171 },
        { -24, 12, 0.25118864 }, { 6, -3, 1.41253754 }, { 0, -24, 0.06309573 },
    };
    const auto input = noiseInput();
    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "input " << row.inputDb << " dB, output " << row.outputDb << " dB");
        const auto out = renderWith (
            [&] (VelmoraFXProcessor& p) {
                test::setPlain (p, "mix", 0.0f);
                test::setPlain (p, "input", row.inputDb);
                test::setPlain (p, "output", row.outputDb);
            },
            input);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; i += 97)
                ASSERT_NEAR (out.getSample (c, i), input.getSample (c, i) * row.gain, 1e-6 * row.gain) << "sample " << i;
    }
}

// Level (100 % unity, 200 % +6 dB, linear in between) and amount of every module, alone in the
// routing: a module with an insert switch in return use adds amount × level × its output; the filter
// and the distortion give level × ((1 − amount) × input + amount × their output), but at amount 0
// fed straight from the input they carry no processed signal and the output takes none.
TEST (Gains, EachModulesLevelAndAmount)
{
    struct Row
    {
        float amountPercent, levelPercent;
        double amount, level;
    };
    const Row rows[] = {
        { 100, 200, 1.0, 1.9952623 }, { 50, 100, 0.5, 1.0 }, { 25, 150, 0.25, 1.49763115 },
        { 100, 50, 1.0, 0.5 },        { 0, 120, 0.0, 1.19905246 }, { 70, 0, 0.7, 0.0 },
    };
    const auto input = noiseInput();
    for (int m = 0; m < 6; ++m)
    {
        const bool passesItsInput = m == filterPort || m == distortionPort;
        const auto full = renderWith ([m] (VelmoraFXProcessor& p) { alone (p, m); }, input);
        ASSERT_GT (full.getMagnitude (0, length), 0.01f) << "module " << m;
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message() << "module " << m << ", amount " << row.amountPercent << " %, level " << row.levelPercent << " %");
            const auto out = renderWith (
                [&] (VelmoraFXProcessor& p) {
                    alone (p, m);
                    test::setPlain (p, ("amount" + std::to_string (m)).c_str(), row.amountPercent);
                    test::setPlain (p, ("level" + std::to_string (m)).c_str(), row.levelPercent);
                },
                input);
            // From the end of the 10 ms fade into the routing, which the first block asks for.
            for (int c = 0; c < 2; ++c)
                for (int i = 480; i < length; i += 7)
                {
                    const double dry = passesItsInput ? (1.0 - row.amount) * input.getSample (c, i) : 0.0;
                    const double expected = passesItsInput && row.amount == 0.0 ? 0.0 : row.level * (dry + row.amount * full.getSample (c, i));
                    ASSERT_NEAR (out.getSample (c, i), expected, 2e-6) << "channel " << c << ", sample " << i;
                }
        }
    }
}

// The reverb's high-pass and low-pass are one-poles at their settings, after the network: changing
// one scales a steady sine in the output by the ratio of the two settings' responses. The Room's
// network holds no modulation, so its output for a sine settles to a sine.
TEST (Gains, ReverbCutFiltersAtTheirCorners)
{
    auto onePole = [] (double hz) { return 1.0 - std::exp (-2.0 * juce::MathConstants<double>::pi * hz / rate); };
    auto response = [&] (double hpf, double lpf, double hz) {
        const auto z = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * hz / rate);
        const double h = onePole (hpf), l = onePole (lpf);
        return std::abs ((1.0 - h) * (1.0 - z) / (1.0 - (1.0 - h) * z) * l / (1.0 - (1.0 - l) * z));
    };
    // Over the second half of a second: the network's onset has died away by 90 dB.
    const int sineLength = 48000;
    auto amplitude = [] (const juce::AudioBuffer<float>& b, double hz) {
        double s = 0.0, c = 0.0;
        const int from = b.getNumSamples() / 2, cycles = (int) ((b.getNumSamples() - from) * hz / rate);
        const int n = (int) (cycles * rate / hz);
        for (int i = 0; i < n; ++i)
        {
            const double phase = 2.0 * juce::MathConstants<double>::pi * hz * i / rate;
            s += b.getSample (0, from + i) * std::sin (phase);
            c += b.getSample (0, from + i) * std::cos (phase);
        }
        return 2.0 * std::hypot (s, c) / n;
    };
    struct Row
    {
        float hpf, lpf;
        double hz;
    };
    const Row reference { 40, 18000, 0 };
    const Row rows[] = { { 600, 18000, 150 }, { 40, 2000, 6000 }, { 300, 4000, 300 }, { 300, 4000, 4000 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "hpf " << row.hpf << ", lpf " << row.lpf << ", sine at " << row.hz << " Hz");
        juce::AudioBuffer<float> sine (2, sineLength);
        for (int i = 0; i < sineLength; ++i)
            for (int c = 0; c < 2; ++c)
                sine.setSample (c, i, 0.2f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * row.hz * i / rate));
        auto reverbWith = [&] (const Row& cut) {
            return renderWith (
                [&] (VelmoraFXProcessor& p) {
                    alone (p, reverbPort);
                    test::setPlain (p, "verbMode", 0.0f);
                    test::setPlain (p, "decay", 0.3f);
                    test::setPlain (p, "hpf", cut.hpf);
                    test::setPlain (p, "lpf", cut.lpf);
                },
                sine);
        };
        const double measured = amplitude (reverbWith (row), row.hz) / amplitude (reverbWith (reference), row.hz);
        const double expected = response (row.hpf, row.lpf, row.hz) / response (reference.hpf, reference.lpf, row.hz);
        EXPECT_NEAR (measured, expected, 1e-3 * expected);
    }
}
