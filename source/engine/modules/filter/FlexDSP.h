#pragma once

#include <array>

namespace velmorafx
{
// A resonant high-pass edge and a resonant low-pass edge, each 12, 24 or 48 dB per octave from one,
// two or four cascaded biquads, with a short crossfade when a slope changes.
//
// Everything is public on purpose: besides the engine's instance, the editor configures an instance
// of its own and reads the coefficients, sample rate and slopes to draw the response curve.
// Runs in double precision; the engine's instance is used by the audio thread only.
class FlexDSP
{
public:
    static constexpr int highPass = 0;
    static constexpr int lowPass = 1;
    static constexpr int maxStages = 4;
    // The low-pass edge stays at least this ratio above the high-pass edge.
    static constexpr double edgeRatio = 1.12;

    struct Edge
    {
        int slope = 1;                              // 0, 1, 2: 12, 24, 48 dB per octave
        int stages = 2;                             // biquads run per sample
        std::array<double, 3> weights { 0, 1, 0 };  // mix of the 1-, 2- and 4-stage outputs while fading
        bool fading = false;
    };

    // One biquad, normalised so that a0 = 1.
    struct Coefficients
    {
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    };

    // Transposed direct form II memory of one biquad.
    struct StageState
    {
        double z1 = 0, z2 = 0;
    };

    std::array<Edge, 2> edges {};
    std::array<std::array<Coefficients, maxStages>, 2> coefficients {}; // [edge][stage]
    std::array<std::array<std::array<StageState, maxStages>, 2>, 2> state {}; // [channel][edge][stage]
    double sampleRate = 48000.0;
    double fadeCoefficient = 0.004157998154890041; // 5 ms at 48 kHz

    // The settings the coefficients were last computed for; −1 until the first computation.
    double hpFrequency = -1.0;
    double lpFrequency = -1.0;
    double hpResonance = -1.0;
    double lpResonance = -1.0;

    FlexDSP() noexcept;

    // New sample rate: recomputes the fade step, drops the cached coefficients, configures the
    // neutral setting and clears the state and fades.
    void prepare (double rate) noexcept;

    // Frequencies in Hz (high-pass 20 … 17850, low-pass up to 20000 and at least 1.12 × the high-pass),
    // resonances 0 … 100, slope indices 0 … 2; out-of-range values are limited. Coefficients are
    // recomputed only for an edge whose frequency or resonance changed, so a steady setting costs
    // no trigonometry. A slope change starts a crossfade.
    void configure (double hp, double lp, double hpRes, double lpRes, int hpSlope, int lpSlope) noexcept;

    // Clears every stage's memory and ends any slope fade, so each edge runs exactly its slope.
    void reset() noexcept;

    // Per sample, before filtering: moves the weights of fading edges toward their slope.
    void advanceFades() noexcept
    {
        if (edges[0].fading || edges[1].fading)
            stepFades();
    }

    // One sample of `channel` (0, 1) through edge `which` (highPass, lowPass): its stages in series,
    // read after one, two or four stages as the slope says, or a weighted mix of those while fading.
    double edge (double x, int channel, int which) noexcept
    {
        const Edge& e = edges[(unsigned) which];
        const auto& c = coefficients[(unsigned) which];
        auto& s = state[(unsigned) channel][(unsigned) which];

        const double y1 = run (c[0], s[0], x);
        double y2 = 0.0, y4 = 0.0;
        if (e.stages > 1)
        {
            y2 = run (c[1], s[1], y1);
            if (e.stages > 2)
                y4 = run (c[3], s[3], run (c[2], s[2], y2));
        }
        if (e.fading)
            return e.weights[0] * y1 + e.weights[1] * y2 + e.weights[2] * y4;
        return e.slope == 0 ? y1 : (e.slope == 1 ? y2 : y4);
    }

    // Stages used for slope index 0, 1, 2.
    static int stagesFor (int slope) noexcept { return slope == 0 ? 1 : (slope == 1 ? 2 : 4); }

    // A sample of the left and right channel as one two-lane vector.
    using Pair = double __attribute__ ((vector_size (16)));

    // Whether both edges run exactly their slope's stages with no fade, so that edgePass() applies.
    bool steady() const noexcept
    {
        for (const auto& e : edges)
            if (e.fading || e.stages != stagesFor (e.slope))
                return false;
        return true;
    }

    // Whether every stage the edges run holds 0: silence then goes in and out unchanged.
    bool silent() const noexcept
    {
        for (const auto& channel : state)
            for (unsigned w = 0; w < 2; ++w)
                for (int k = 0; k < edges[w].stages; ++k)
                    if (channel[w][(unsigned) k].z1 != 0.0 || channel[w][(unsigned) k].z2 != 0.0)
                        return false;
        return true;
    }
    // n samples of both channels through edge `which`, in place: stage by stage over the whole run,
    // both channels as one vector, with the same operations per sample as edge(). Only while steady().
    void edgePass (int which, Pair* x, int n) noexcept
    {
        const auto w = (unsigned) which;
        for (int k = 0; k < edges[w].stages; ++k)
            runPass (coefficients[w][(unsigned) k], state[0][w][(unsigned) k], state[1][w][(unsigned) k], x, n);
    }

private:
    // One biquad in transposed direct form II.
    static double run (const Coefficients& q, StageState& m, double x) noexcept
    {
        const double y = q.b0 * x + m.z1;
        m.z1 = q.b1 * x - q.a1 * y + m.z2;
        m.z2 = q.b2 * x - q.a2 * y;
        return y;
    }

    static void runPass (const Coefficients& q, StageState& left, StageState& right, Pair* x, int n) noexcept
    {
        Pair z1 { left.z1, right.z1 }, z2 { left.z2, right.z2 };
        for (int i = 0; i < n; ++i)
        {
            const Pair in = x[i];
            const Pair y = q.b0 * in + z1;
            z1 = q.b1 * in - q.a1 * y + z2;
            z2 = q.b2 * in - q.a2 * y;
            x[i] = y;
        }
        left = { z1[0], z2[0] };
        right = { z1[1], z2[1] };
    }

    void stepFades() noexcept;
    void computeEdge (int which, double hz, double resonance) noexcept;
    void setSlope (int which, int slope) noexcept;
};
} // namespace velmorafx
