#include "Oversampler.h"

#include <algorithm>
#include <cmath>

namespace velmorafx
{
namespace
{
// The zeroth-order modified Bessel function of the first kind, by its power series.
double besselI0 (double x) noexcept
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// A Kaiser-windowed sinc low-pass of `length` taps cutting at `cutoff` (a fraction of its own
// sample rate), scaled to `gain` at 0 Hz.
template <int length>
std::array<double, length> lowPass (double cutoff, double beta, double gain)
{
    std::array<double, length> h {};
    double sum = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const double t = i - (length - 1) / 2.0;
        const double sinc = t == 0.0 ? 2.0 * cutoff : std::sin (2.0 * M_PI * cutoff * t) / (M_PI * t);
        const double r = 2.0 * i / (length - 1) - 1.0;
        h[(std::size_t) i] = sinc * besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / besselI0 (beta);
        sum += h[(std::size_t) i];
    }
    for (auto& v : h)
        v *= gain / sum;
    return h;
}

// A half-band filter's taps split into its two phases: the even-numbered taps, and the centre tap
// (every other odd-numbered tap is 0).
template <int length>
struct HalfBand
{
    static constexpr int evenTaps = (length + 1) / 2;
    std::array<float, evenTaps> even {};
    float centre = 0.0f;

    HalfBand (double beta, double gain)
    {
        static_assert (length % 4 == 3, "a half-band filter with its centre on an odd tap");
        const auto h = lowPass<length> (0.25, beta, gain);
        for (int k = 0; k < evenTaps; ++k)
            even[(std::size_t) k] = (float) h[(std::size_t) (2 * k)];
        centre = (float) h[(std::size_t) (length - 1) / 2];
    }
};

struct Taps
{
    // Interpolating filters carry the gain of 2 that makes up for the inserted zeros.
    HalfBand<Oversampler::firstUpLength> firstUp { 6.5, 2.0 };
    HalfBand<Oversampler::secondLength> secondUp { 7.0, 2.0 };
    HalfBand<Oversampler::secondLength> secondDown { 7.0, 1.0 };
    std::array<float, Oversampler::finalLength> finalDown {};

    Taps()
    {
        // Pass band to 19.5 kHz, stopped from 24 kHz, at a 48 kHz host rate.
        const auto h = lowPass<Oversampler::finalLength> (19500.0 / 96000.0, 6.5, 1.0);
        std::transform (h.begin(), h.end(), finalDown.begin(), [] (double v) { return (float) v; });
    }
};

// Designed when the library loads, never on the audio thread.
const Taps taps;

// Doubles the rate of `in`, whose `history` samples before in[history] are the ones before this pass.
template <int length>
void interpolate (const HalfBand<length>& f, const float* in, float* out, int n) noexcept
{
    constexpr int history = HalfBand<length>::evenTaps - 1;
    constexpr int centreDelay = (length - 3) / 4;
    for (int i = 0; i < n; ++i)
    {
        float even = 0.0f;
        for (int k = 0; k < HalfBand<length>::evenTaps; ++k)
            even += f.even[(std::size_t) k] * in[history + i - k];
        out[2 * i] = even;
        out[2 * i + 1] = f.centre * in[history + i - centreDelay];
    }
}

// Keeps the last `history` samples of a buffer of history + count samples at its start.
template <std::size_t size>
void keepHistory (std::array<float, size>& buffer, int history, int count) noexcept
{
    std::copy_n (buffer.begin() + count, history, buffer.begin());
}
} // namespace

void Oversampler::reset() noexcept
{
    firstUpInput.fill (0.0f);
    secondUpInput.fill (0.0f);
    secondDownInput.fill (0.0f);
    finalInput.fill (0.0f);
}

void Oversampler::up (const float* in, float* out, int n) noexcept
{
    std::copy_n (in, n, firstUpInput.begin() + firstUpHistory);
    interpolate (taps.firstUp, firstUpInput.data(), secondUpInput.data() + secondUpHistory, n);
    keepHistory (firstUpInput, firstUpHistory, n);
    interpolate (taps.secondUp, secondUpInput.data(), out, 2 * n);
    keepHistory (secondUpInput, secondUpHistory, 2 * n);
}

void Oversampler::down (const float* in, float* out, int n) noexcept
{
    std::copy_n (in, 4 * n, secondDownInput.begin() + secondDownHistory);
    // The second half-band, every other output: its even taps and its centre tap.
    float* const twice = finalInput.data() + finalHistory;
    const float* const x = secondDownInput.data() + secondDownHistory;
    for (int m = 0; m < 2 * n; ++m)
    {
        float sum = taps.secondDown.centre * x[2 * m - (secondLength - 1) / 2];
        for (int k = 0; k < HalfBand<secondLength>::evenTaps; ++k)
            sum += taps.secondDown.even[(std::size_t) k] * x[2 * m - 2 * k];
        twice[m] = sum;
    }
    keepHistory (secondDownInput, secondDownHistory, 4 * n);
    for (int m = 0; m < n; ++m)
    {
        float sum = 0.0f;
        for (int k = 0; k < finalLength; ++k)
            sum += taps.finalDown[(std::size_t) k] * twice[2 * m - k];
        out[m] = sum;
    }
    keepHistory (finalInput, finalHistory, 2 * n);
}
} // namespace velmorafx
