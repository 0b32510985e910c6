#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

// The filter's response screen: 20 Hz … 20 kHz across panel x −6.76 … −5.14, −20 dB … about
// +21.7 dB across panel y 1.5 … 2.5, with 0 dB at y 1.98.
namespace panel
{
struct FilterSetting
{
    float hp = 0, lp = 0, hpRes = 0, lpRes = 0, hpSlope = 0, lpSlope = 0;
};

constexpr int filterCurvePoints = 161;

// Whether the photograph's own curve shows this setting (250 Hz, 6000 Hz, no resonance, 24 dB).
bool isPhotographedFilter (const FilterSetting& s) noexcept;

// The response of the engine's filter block at 48 kHz as points in panel units, low to high.
std::array<juce::Point<float>, filterCurvePoints> filterCurve (const FilterSetting& s) noexcept;

// Panel x of a frequency on the screen's log axis.
float filterAxisX (float frequency) noexcept;

// The drag handle of an edge at `frequency` with `resonance` (0 … 100), in panel units.
juce::Point<float> filterHandle (float frequency, float resonance) noexcept;
} // namespace panel
