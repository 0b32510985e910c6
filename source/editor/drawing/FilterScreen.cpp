/*
 * Turns a filter setting into panel coordinates: the response as a row of points, and a handle's
 * position from its frequency and resonance. The curve takes its coefficients from the engine's
 * own filter class and multiplies the responses of the stages in use. Curve and handles each work
 * out the same log axis from their own constants, so the two sets must change together.
 */
#include "FilterScreen.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "DisplayRules.h"
#include "FlexDSP.h"

namespace panel
{
namespace
{
constexpr double screenLeft = -6.76, screenWidth = 1.62;
constexpr double ln1000 = 6.9077554;
} // namespace

bool isPhotographedFilter (const FilterSetting& s) noexcept
{
    // Exact comparison: the slightest change, 250.1 Hz for instance, counts as a different
    // setting.
    return s.hp == 250.0f && s.lp == 6000.0f && s.hpRes == 0.0f && s.lpRes == 0.0f && s.hpSlope == 1.0f && s.lpSlope == 1.0f;
}

std::array<juce::Point<float>, filterCurvePoints> filterCurve (const FilterSetting& s) noexcept
{
    const int hpSlope = std::clamp (wholeNumber (s.hpSlope), 0, 2), lpSlope = std::clamp (wholeNumber (s.lpSlope), 0, 2);
    velmorafx::FlexDSP filter;
    filter.configure (s.hp, s.lp, s.hpRes, s.lpRes, hpSlope, lpSlope);

    using Complex = std::complex<double>;
    const auto stage = [] (const velmorafx::FlexDSP::Coefficients& c, Complex z1) {
        const Complex z2 = z1 * z1;
        return (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2);
    };

    std::array<juce::Point<float>, filterCurvePoints> points;
    const int last = filterCurvePoints - 1;
    for (int i = 0; i <= last; ++i)
    {
        // Equal steps in x are equal frequency ratios: the middle point, i = 80, is 20 × 1000^0.5,
        // about 632 Hz.
        const double f = 20.0 * std::pow (1000.0, (double) i / last);
        const double omega = 2.0 * juce::MathConstants<double>::pi * f / 48000.0;
        // One sample of delay at this frequency, where the stages' transfer functions are
        // evaluated.
        const Complex z1 = std::polar (1.0, -omega);
        Complex h = 1.0;
        for (int k = 0; k < velmorafx::FlexDSP::stagesFor (hpSlope); ++k)
            h *= stage (filter.coefficients[velmorafx::FlexDSP::highPass][(size_t) k], z1);
        for (int k = 0; k < velmorafx::FlexDSP::stagesFor (lpSlope); ++k)
            h *= stage (filter.coefficients[velmorafx::FlexDSP::lowPass][(size_t) k], z1);

        // The floor keeps log10 away from zero, at −120 dB, and the clamp holds the trace on the
        // screen: −10 dB lands at 1.98 − 0.24 = 1.74.
        const double level = 20.0 * std::log10 (std::max (std::abs (h), 0.000001));
        points[(size_t) i] = { (float) (screenLeft + screenWidth * (double) i / last), (float) std::clamp (1.98 + 0.024 * level, 1.5, 2.5) };
    }
    return points;
}

// Single precision: the press on the screen picks a handle by the same positions it is drawn at.
float filterAxisX (float frequency) noexcept { return -6.76f + 1.62f * std::log (frequency / 20.0f) / (float) ln1000; }

juce::Point<float> filterHandle (float frequency, float resonance) noexcept
{
    // The height depends on resonance alone, not on the curve: 0 gives 1.835 and 100 gives 2.035.
    return { filterAxisX (frequency), 1.835f + 0.002f * resonance };
}
} // namespace panel
