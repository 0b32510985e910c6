#include "FirDesign.h"

#include <cmath>
#include <cstddef>

namespace velmorafx
{
std::vector<double> lowDelayLowPass (int length, double delay, double pass, double stop, double stopWeight, double gain)
{
    // The normal equations Q h = b of the weighted squared error over a grid of the two bands: Q is
    // Toeplitz, Q[k][l] = r[|k − l|].
    constexpr int grid = 4000;
    const auto n = (std::size_t) length;
    std::vector<double> r (n, 0.0), b (n, 0.0);
    for (int g = 0; g <= grid; ++g)
    {
        const double f = 0.5 * g / grid;
        const bool inPass = f <= pass;
        if (! inPass && f < stop)
            continue; // the transition band is left free
        const double w = 2.0 * M_PI * f, weight = inPass ? 1.0 : stopWeight;
        // cos (w k) and sin (w k) by turning a unit vector, and cos (w (k − delay)) from them.
        const double turnCos = std::cos (w), turnSin = std::sin (w);
        const double delayCos = std::cos (w * delay), delaySin = std::sin (w * delay);
        double c = 1.0, s = 0.0;
        for (std::size_t k = 0; k < n; ++k)
        {
            r[k] += weight * c;
            if (inPass)
                b[k] += weight * (c * delayCos + s * delaySin);
            const double next = c * turnCos - s * turnSin;
            s = s * turnCos + c * turnSin;
            c = next;
        }
    }

    // Cholesky: Q = L Lᵀ, then L y = b and Lᵀ h = y.
    std::vector<double> lower (n * n, 0.0), y (n, 0.0), h (n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j <= i; ++j)
        {
            double sum = r[i - j];
            for (std::size_t k = 0; k < j; ++k)
                sum -= lower[i * n + k] * lower[j * n + k];
            lower[i * n + j] = i == j ? std::sqrt (sum) : sum / lower[j * n + j];
        }
    for (std::size_t i = 0; i < n; ++i)
    {
        double sum = b[i];
        for (std::size_t k = 0; k < i; ++k)
            sum -= lower[i * n + k] * y[k];
        y[i] = sum / lower[i * n + i];
    }
    for (std::size_t i = n; i-- > 0;)
    {
        double sum = y[i];
        for (std::size_t k = i + 1; k < n; ++k)
            sum -= lower[k * n + i] * h[k];
        h[i] = sum / lower[i * n + i];
    }

    double sum = 0.0;
    for (const double v : h)
        sum += v;
    for (auto& v : h)
        v *= gain / sum;
    return h;
}
} // namespace velmorafx
