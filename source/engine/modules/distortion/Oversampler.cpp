#include "Oversampler.h"

#include <algorithm>
#include <cmath>

#include "FirDesign.h"
#include "Quad.h"

namespace velmorafx
{
namespace
{
constexpr int width = 4;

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

// Taps as vectors of four equal values, every `step`-th tap of h from `first` on.
template <int count, std::size_t length>
std::array<Quad, count> spread (const std::array<double, length>& h, int first, int step)
{
    std::array<Quad, count> taps {};
    for (int k = 0; k < count; ++k)
    {
        taps[(std::size_t) k] = splat ((float) h[(std::size_t) (first + step * k)]);
    }
    return taps;
}

// A half-band filter by its two phases: the even-numbered taps and the centre tap (every other
// odd-numbered tap is 0).
template <int length>
struct HalfBand
{
    static_assert (length % 4 == 3, "a half-band filter with its centre on an odd tap");
    static constexpr int evenTaps = (length + 1) / 2;
    static constexpr int centreDelay = (length - 3) / 4; // the centre tap's delay at half the rate
    std::array<Quad, evenTaps> even;
    float centre;

    HalfBand (double beta, double gain)
    {
        const auto h = lowPass<length> (0.25, beta, gain);
        even = spread<evenTaps> (h, 0, 2);
        centre = (float) h[(std::size_t) (length - 1) / 2];
    }
};

// A low-delay low-pass at the twice rate by its two phases at the host rate: its even- and
// odd-numbered taps. Band edges are fractions of the twice rate (0.25 is the host's Nyquist).
template <int length>
struct Phases
{
    static_assert (length % 2 == 0, "as many even taps as odd ones");
    static constexpr int taps = length / 2;
    std::array<Quad, taps> even;
    std::array<Quad, taps> odd;

    Phases (int delay, double pass, double stop, double stopWeight, double gain)
    {
        const auto designed = lowDelayLowPass (length, delay, pass, stop, stopWeight, gain);
        std::array<double, length> h {};
        std::copy (designed.begin(), designed.end(), h.begin());
        even = spread<taps> (h, 0, 2);
        odd = spread<taps> (h, 1, 2);
    }
};

struct Taps
{
    // Interpolating filters carry the gain of 2 that makes up for the inserted zeros. The first
    // doubling passes to 0.44 of the host rate (19.4 kHz at 44.1 kHz) and stops the images of what
    // lies below 0.34 of it; the final low-pass passes to 0.406 of the host rate (17.9 kHz at
    // 44.1 kHz, 19.5 kHz at 48 kHz) and stops from just above the host's Nyquist frequency. The
    // stopbands weigh far more than the passbands: what they let through folds back, or is shaped
    // with the signal, while the passbands' small errors only tilt the top octave. Weighed as they
    // are, every aliasing bound holds and the low frequencies keep the curve (the tests).
    Phases<Oversampler::firstUpLength> firstUp { Oversampler::firstUpDelay, 0.22, 0.33, 100000.0, 2.0 };
    // The half-bands' windows: the way down's the lower, flat within 0.2 dB to 24 kHz at 48 kHz and
    // 10 to 25 dB deeper from 1.5 to 1.7 times the host rate, where the strongest of the shaper's
    // harmonics that fold into the band lie (above that, where they are weaker, it gives up as much).
    HalfBand<Oversampler::secondLength> secondUp { 6.0, 2.0 };
    HalfBand<Oversampler::secondLength> secondDown { 4.5, 1.0 };
    Phases<Oversampler::finalLength> last { Oversampler::finalDelay, 0.203, 0.257, 60000.0, 1.0 };
};

// Designed when the library loads, never on the audio thread.
const Taps taps;

// y[i] = Σ taps[k] × x[i − k] for i = 0 … count − 1, four outputs at a time (up to three past
// count), added to what y holds when `add`. The taps are symmetric (every filter here has linear
// phase), so each pair of samples under equal taps is added before the one multiplication.
template <std::size_t numTaps>
void convolve (const float* x, const std::array<Quad, numTaps>& h, float* y, int count, bool add) noexcept
{
    for (int i = 0; i < count; i += width)
    {
        Quad sum = add ? loadQuad (y + i) : Quad {};
#pragma GCC unroll 16
        for (std::size_t k = 0; k < numTaps / 2; ++k)
            sum += h[k] * (loadQuad (x + i - (int) k) + loadQuad (x + i - (int) (numTaps - 1 - k)));
        if constexpr (numTaps % 2 == 1)
            sum += h[numTaps / 2] * loadQuad (x + i - (int) (numTaps / 2));
        storeQuad (y + i, sum);
    }
}

// y[i] = Σ even[k] × e[i − k] + odd[k] × o[i − k] for i = 0 … count − 1, four outputs at a time (up
// to three past count): a filter of any shape by its two phases.
template <std::size_t numTaps>
void convolvePhases (const float* e, const float* o, const std::array<Quad, numTaps>& even, const std::array<Quad, numTaps>& odd,
                     float* y, int count) noexcept
{
    for (int i = 0; i < count; i += width)
    {
        Quad sum {};
#pragma GCC unroll 32
        for (std::size_t k = 0; k < numTaps; ++k)
            sum += even[k] * loadQuad (e + i - (int) k) + odd[k] * loadQuad (o + i - (int) k);
        storeQuad (y + i, sum);
    }
}

// Doubles the rate of x (with the filter's history before x[0]): the even outputs through the even
// taps, the odd ones the input at the centre tap's delay.
template <int length>
void interpolate (const HalfBand<length>& f, const float* x, float* even, float* odd, int n) noexcept
{
    convolve (x, f.even, even, n, false);
    for (int i = 0; i < n; ++i)
        odd[i] = f.centre * x[i - HalfBand<length>::centreDelay];
}

// The same through a filter's two phases, which read the same input samples.
template <int length>
void interpolate (const Phases<length>& f, const float* x, float* even, float* odd, int n) noexcept
{
    for (int i = 0; i < n; i += width)
    {
        Quad e {}, o {};
#pragma GCC unroll 16
        for (std::size_t k = 0; k < Phases<length>::taps; ++k)
        {
            const Quad v = loadQuad (x + i - (int) k);
            e += f.even[k] * v;
            o += f.odd[k] * v;
        }
        storeQuad (even + i, e);
        storeQuad (odd + i, o);
    }
}

void interleave (const float* even, const float* odd, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        out[2 * i] = even[i];
        out[2 * i + 1] = odd[i];
    }
}

// Moves the last `history` of a buffer's history + count samples to its start.
template <std::size_t size>
void keepHistory (std::array<float, size>& buffer, int history, int count) noexcept
{
    copyFloats (buffer.data() + count, history, buffer.data());
}
} // namespace

void Oversampler::reset() noexcept
{
    firstUpInput.fill (0.0f);
    secondUpInput.fill (0.0f);
    oddSamples.fill (0.0f);
    shapedEvenSamples.fill (0.0f);
    shapedOddSamples.fill (0.0f);
    finalEven.fill (0.0f);
    finalOdd.fill (0.0f);
}

bool Oversampler::silent() const noexcept
{
    return allZero (firstUpInput.data(), firstUpHistory) && allZero (secondUpInput.data(), secondUpHistory)
           && oddSamples[(std::size_t) lastCount] == 0.0f && allZero (shapedEvenSamples.data(), shapedEvenHistory)
           && allZero (shapedOddSamples.data(), shapedOddHistory) && allZero (finalEven.data(), finalHistory)
           && allZero (finalOdd.data(), finalHistory);
}

void Oversampler::up (const float* in, int n) noexcept
{
    float* const x = firstUpInput.data() + firstUpHistory;
    std::copy_n (in, n, x);
    interpolate (taps.firstUp, x, firstEven.data(), firstOdd.data(), n);
    keepHistory (firstUpInput, firstUpHistory, n);

    float* const u = secondUpInput.data() + secondUpHistory;
    interleave (firstEven.data(), firstOdd.data(), u, n);
    oddSamples[0] = oddSamples[(std::size_t) lastCount];
    interpolate (taps.secondUp, u, evenSamples.data(), oddSamples.data() + 1, 2 * n);
    lastCount = 2 * n;
    keepHistory (secondUpInput, secondUpHistory, 2 * n);
}

void Oversampler::down (float* out, int n) noexcept
{
    // The second half-band at every other four-fold sample: its even taps over the even samples and
    // its centre tap, which falls on an odd one.
    convolve (shapedEven(), taps.secondDown.even, twice.data(), 2 * n, false);
    const float* const odd = shapedOdd() - HalfBand<secondLength>::centreDelay - 1;
    for (int m = 0; m < 2 * n; ++m)
        twice[(std::size_t) m] += taps.secondDown.centre * odd[m];
    keepHistory (shapedEvenSamples, shapedEvenHistory, 2 * n);
    keepHistory (shapedOddSamples, shapedOddHistory, 2 * n);

    // The final low-pass at every other twice-rate sample: its even taps over the even samples, its
    // odd taps over the odd ones a sample before.
    float* const e = finalEven.data() + finalHistory;
    float* const o = finalOdd.data() + finalHistory;
    for (int i = 0; i < n; ++i)
    {
        e[i] = twice[(std::size_t) (2 * i)];
        o[i] = twice[(std::size_t) (2 * i + 1)];
    }
    convolvePhases (e, o - 1, taps.last.even, taps.last.odd, scratch.data(), n);
    std::copy_n (scratch.data(), n, out);
    keepHistory (finalEven, finalHistory, n);
    keepHistory (finalOdd, finalHistory, n);
}
} // namespace velmorafx
