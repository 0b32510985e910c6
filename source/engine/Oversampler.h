#pragma once

#include <array>

#include "Pass.h"

namespace velmorafx
{
// Four-fold oversampling for one channel around a non-linear stage, in two doublings with
// linear-phase FIR filters, so that what the stage makes above the host's Nyquist frequency is
// filtered away instead of folding back as inharmonic tones. The way down ends in a steep low-pass
// (pass band to 0.406 × the host rate's Nyquist … stop band from it): a half-band filter there would
// let what lies just above Nyquist fold back barely weakened. Up and down together delay the signal
// by exactly `latency` host-rate samples at every sample rate.
class Oversampler
{
public:
    static constexpr int factor = 4;
    static constexpr int latency = 18;

    void reset() noexcept;
    // n ≤ passLength host-rate samples to factor × n samples.
    void up (const float* in, float* out, int n) noexcept;
    // factor × n samples back to n host-rate samples.
    void down (const float* in, float* out, int n) noexcept;

    // Filter lengths: the first doubling's half-band, the second's half-band and the final
    // low-pass (odd, so each has a whole-sample delay at its rate).
    static constexpr int firstUpLength = 23;
    static constexpr int secondLength = 11;
    static constexpr int finalLength = 41;

private:
    static constexpr int firstUpHistory = (firstUpLength + 1) / 2 - 1; // host-rate samples
    static constexpr int secondUpHistory = (secondLength + 1) / 2 - 1; // double-rate samples
    static constexpr int secondDownHistory = secondLength - 1;         // four-fold rate samples
    static constexpr int finalHistory = finalLength - 1;               // double-rate samples

    alignas (16) std::array<float, firstUpHistory + passLength> firstUpInput {};
    alignas (16) std::array<float, secondUpHistory + 2 * passLength> secondUpInput {};
    alignas (16) std::array<float, secondDownHistory + 4 * passLength> secondDownInput {};
    alignas (16) std::array<float, finalHistory + 2 * passLength> finalInput {};
};
} // namespace velmorafx
