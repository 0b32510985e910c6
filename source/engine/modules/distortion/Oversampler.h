#pragma once

#include <array>

#include "Pass.h"

namespace velmorafx
{
// Four-fold oversampling for one channel around a memoryless stage, in two doublings with FIR
// filters, so that what the stage makes above the host's Nyquist frequency is filtered away instead
// of folding back as inharmonic tones. The way down ends in a steep low-pass that stops at the host's
// Nyquist frequency: a half-band filter there would let what lies just above Nyquist fold back barely
// weakened. The outer filters (the first doubling up and that low-pass) are low-delay designs: longer
// and steeper than linear-phase filters of the same delay, with their phase nearly linear through the
// passband, so the top octave passes (within 0.5 dB to 20 kHz at 48 kHz) at the latency of shorter
// ones. Up and down together delay the signal by exactly `latency` host-rate samples at every sample
// rate.
//
// The four-fold signal is kept as its even and odd samples, 2n of each for n host-rate samples:
// that is how the filters around it take and give it, four outputs to a vector.
class Oversampler
{
public:
    static constexpr int factor = 4;
    static constexpr int latency = 14;

    // Filter lengths and delays: the first doubling's low-pass (its delay in twice-rate samples), the
    // half-bands of the second doubling up and down (linear phase), the final low-pass (its delay in
    // twice-rate samples). Together they give the latency: 2 × 9 + 5 + 5 + 2 × 14 four-fold samples
    // is 14 host ones.
    static constexpr int firstUpLength = 26;
    static constexpr int firstUpDelay = 9;
    static constexpr int secondLength = 11;
    static constexpr int finalLength = 56;
    static constexpr int finalDelay = 14;
    static_assert (2 * firstUpDelay + (secondLength - 1) + 2 * finalDelay == factor * latency);

    void reset() noexcept;

    // n ≤ passLength host-rate samples up to the four-fold rate: even() and odd(), where odd()[-1]
    // is the last odd sample of the pass before.
    void up (const float* in, int n) noexcept;
    const float* even() const noexcept { return evenSamples.data(); }
    const float* odd() const noexcept { return oddSamples.data() + 1; }

    // The stage writes its 2n even and 2n odd results here; down() takes them back to the host rate.
    float* shapedEven() noexcept { return shapedEvenSamples.data() + shapedEvenHistory; }
    float* shapedOdd() noexcept { return shapedOddSamples.data() + shapedOddHistory; }
    void down (float* out, int n) noexcept;

    // Whether all it keeps for the next pass is 0: silence then goes in and out unchanged.
    bool silent() const noexcept;

private:
    // Samples kept from one pass for the next: what each filter reaches back.
    static constexpr int firstUpHistory = firstUpLength / 2 - 1;           // host rate
    static constexpr int secondUpHistory = (secondLength + 1) / 2 - 1;     // twice the rate
    static constexpr int shapedEvenHistory = (secondLength + 1) / 2 - 1;   // the even samples
    static constexpr int shapedOddHistory = (secondLength - 3) / 4 + 1;    // the odd samples
    static constexpr int finalHistory = finalLength / 2;                    // each half of the twice-rate signal
    // Four-wide runs may go up to three samples past a pass.
    static constexpr int spare = 3;

    alignas (16) std::array<float, firstUpHistory + passLength + spare> firstUpInput {};
    alignas (16) std::array<float, secondUpHistory + 2 * passLength + spare> secondUpInput {};
    alignas (16) std::array<float, passLength + spare> firstEven {}, firstOdd {};
    alignas (16) std::array<float, 2 * passLength + spare> evenSamples {};
    alignas (16) std::array<float, 1 + 2 * passLength + spare> oddSamples {};
    int lastCount = 0; // four-fold samples of the last pass, each phase
    alignas (16) std::array<float, shapedEvenHistory + 2 * passLength + spare> shapedEvenSamples {};
    alignas (16) std::array<float, shapedOddHistory + 2 * passLength + spare> shapedOddSamples {};
    alignas (16) std::array<float, 2 * passLength + spare> twice {};
    alignas (16) std::array<float, finalHistory + passLength + spare> finalEven {}, finalOdd {};
    alignas (16) std::array<float, passLength + spare> scratch {};
};
} // namespace velmorafx
