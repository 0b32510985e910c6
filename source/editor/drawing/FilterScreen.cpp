#include "FilterScreen.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "DisplayRules.h"
#include "FlexDSP.h"
#include "HardwareEditor.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"

namespace panel
{
namespace
{
constexpr double screenLeft = -6.76, screenWidth = 1.62;
constexpr double ln1000 = 6.9077554;
} // namespace

bool isPhotographedFilter (const FilterSetting& s) noexcept
{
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
        const double f = 20.0 * std::pow (1000.0, (double) i / last);
        const double omega = 2.0 * juce::MathConstants<double>::pi * f / 48000.0;
        const Complex z1 = std::polar (1.0, -omega);
        Complex h = 1.0;
        for (int k = 0; k < velmorafx::FlexDSP::stagesFor (hpSlope); ++k)
            h *= stage (filter.coefficients[velmorafx::FlexDSP::highPass][(size_t) k], z1);
        for (int k = 0; k < velmorafx::FlexDSP::stagesFor (lpSlope); ++k)
            h *= stage (filter.coefficients[velmorafx::FlexDSP::lowPass][(size_t) k], z1);

        const double level = 20.0 * std::log10 (std::max (std::abs (h), 0.000001));
        points[(size_t) i] = { (float) (screenLeft + screenWidth * (double) i / last), (float) std::clamp (1.98 + 0.024 * level, 1.5, 2.5) };
    }
    return points;
}

// Single precision: the press on the screen picks a handle by the same positions it is drawn at.
float filterAxisX (float frequency) noexcept { return -6.76f + 1.62f * std::log (frequency / 20.0f) / (float) ln1000; }

juce::Point<float> filterHandle (float frequency, float resonance) noexcept
{
    return { filterAxisX (frequency), 1.835f + 0.002f * resonance };
}
} // namespace panel

void HardwareEditor::paintFilterScreen (juce::Graphics& g)
{
    using namespace panel;
    using namespace velmorafx::param;
    const FilterSetting setting { value (filterHP),    value (filterLP),      value (filterHPRes),
                                  value (filterLPRes), value (filterHPSlope), value (filterLPSlope) };
    // A filter switched off has its screen dark: no grid, no curve.
    const juce::Rectangle<int> screen { 238, 417, 219, 150 };
    if (value (on3) < 0.5f)
    {
        drawLayer (g, underlay, screen);
        return;
    }
    if (isPhotographedFilter (setting))
        return;

    // The whole screen as one sprite, redrawn when the setting changes.
    const auto version = spriteVersion ({ setting.hp, setting.lp, setting.hpRes, setting.lpRes, setting.hpSlope, setting.lpSlope });
    sprites.draw (g, { nullptr, { filterResponse } }, version, screen.toFloat(), [&] (juce::Graphics& canvas) {
        drawInside (canvas, underlay, screen);
        canvas.setColour (juce::Colour (0x8069665b));
        for (const float y : { 518.7357f, 487.1264f, 455.5172f })
            canvas.drawLine (245.2873f, y, 450.1149f, y, 0.5f);

        juce::Path curve;
        const auto points = filterCurve (setting);
        curve.startNewSubPath (toImageX (points[0].x), toImageY (points[0].y));
        for (size_t i = 1; i < points.size(); ++i)
            curve.lineTo (toImageX (points[i].x), toImageY (points[i].y));
        canvas.setColour (juce::Colour (0xffed9b61));
        canvas.strokePath (curve, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

        const std::pair<juce::Point<float>, juce::Colour> handles[] = {
            { filterHandle (setting.hp, setting.hpRes), juce::Colour (0xffe08b6d) },
            { filterHandle (setting.lp, setting.lpRes), juce::Colour (0xff9fc8d6) },
        };
        for (const auto& [at, colour] : handles)
        {
            if (! std::isfinite (at.x))
                continue; // no frequency to place it at
            canvas.setColour (colour);
            canvas.fillEllipse (juce::Rectangle<float> (11.6f, 11.6f).withCentre ({ toImageX (at.x), toImageY (at.y) }));
        }
    });
}
