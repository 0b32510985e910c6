#pragma once

// How much of a steady tone's output lies off its harmonic series: the energy a non-linear stage
// folds back from above Nyquist, heard as inharmonic grit. Shared by the engine's tests and the
// aliasing table in bench/.

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace velmorafx::test
{
// The discrete Fourier transform of x (any length whose prime factors are small, such as one
// second at 44.1 or 48 kHz), by recursive mixed-radix decimation in time.
inline std::vector<std::complex<double>> transform (const std::vector<std::complex<double>>& x)
{
    const std::size_t n = x.size();
    if (n <= 1)
        return x;
    std::size_t radix = 2;
    while (n % radix != 0)
        ++radix;
    const std::size_t m = n / radix;
    std::vector<std::vector<std::complex<double>>> parts (radix);
    for (std::size_t r = 0; r < radix; ++r)
    {
        std::vector<std::complex<double>> part (m);
        for (std::size_t i = 0; i < m; ++i)
            part[i] = x[i * radix + r];
        parts[r] = transform (part);
    }
    std::vector<std::complex<double>> y (n);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t r = 0; r < radix; ++r)
            y[k] += parts[r][k % m] * std::polar (1.0, -2.0 * M_PI * (double) (r * k % n) / (double) n);
    return y;
}

// 10·log10 (alias ÷ total) of `samples` (a window of a steady response to a sine of f0 Hz): a
// periodic Blackman window over them and a transform of their own length (whole-hertz bins for one
// second, so a whole-hertz tone leaks into no more than two bins either side), the power within ±12 Hz of every harmonic k × f0 below Nyquist and
// everything below 20 Hz counted as harmonic, the rest as alias.
inline double aliasDb (const std::vector<float>& samples, double f0, double sampleRate)
{
    const std::size_t n = samples.size();
    std::vector<std::complex<double>> x (n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = 2.0 * M_PI * (double) i / (double) n;
        x[i] = samples[i] * (0.42 - 0.5 * std::cos (t) + 0.08 * std::cos (2.0 * t));
    }
    x = transform (x);
    double total = 0.0, alias = 0.0;
    for (std::size_t k = 0; k <= n / 2; ++k)
    {
        const double f = (double) k * sampleRate / (double) n;
        const double power = std::norm (x[k]);
        const double nearest = std::max (1.0, std::round (f / f0)) * f0;
        const bool harmonic = f < 20.0 || (std::abs (f - nearest) <= 12.0 && nearest < sampleRate / 2.0);
        total += power;
        if (! harmonic)
            alias += power;
    }
    return 10.0 * std::log10 (std::max (alias, 1.0e-300) / total);
}
} // namespace velmorafx::test
