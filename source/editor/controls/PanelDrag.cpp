/*
 * Each result is worked out from the value stored at the press and the whole travel since then, so
 * rounding and clamping do not build up during a drag.
 */
#include "PanelDrag.h"

#include <algorithm>
#include <cmath>

#include "PanelTargets.h"

float KnobDrag::position (float right, float up, bool fine) const noexcept
{
    // The larger travel keeps its sign: 30 right and 60 down gives -60, so the knob falls by 0.4,
    // or by 0.04 with fine.
    const float travel = std::abs (right) > std::abs (up) ? right : up;
    const float delta = travel / 150.0f * (fine ? 0.1f : 1.0f);
    return std::clamp (start + delta, 0.0f, 1.0f);
}

float FieldDrag::value (velmorafx::param::Index parameter, float up, bool fine) const
{
    using namespace velmorafx::param;
    // Filter edges scale by ratio, so 140 pixels down halves the start; decay adds 10 per pixel,
    // so 20 pixels up adds 200, or 20 with fine.
    const float d = up * (fine ? 0.1f : 1.0f);
    if (parameter == filterHP || parameter == filterLP)
        return start * std::exp2 (d / 140.0f);
    const float perPixel = parameter == decay                                          ? 10.0f
                           : parameter == lpf                                          ? 25.0f
                           : parameter == hpf                                          ? 2.0f
                           : parameter == doubleLeftMs || parameter == doubleRightMs ? 0.08f
                                                                                       : 0.5f;
    return start + d * perPixel;
}

float MixDrag::fineValue (float right) const noexcept
{
    const float v = std::round (std::min (right / panel::mixTrackLength * 10.0f + start, 100.0f));
    return std::max (v, 0.0f);
}

float HandleDrag::frequency (float right) const noexcept
{
    // 204.82759 image pixels are the display's 1.62 units from 20 Hz to 20 kHz.
    return frequencyStart * std::pow (1000.0f, right / 204.82759f);
}

float HandleDrag::resonance (float up) const noexcept { return std::clamp (resonanceStart + up * 0.6f, 0.0f, 100.0f); }

// Travel is rounded before the start is added, so the first step comes at 22 pixels, half of 44.
float HandleDrag::slope (float up) const noexcept { return std::clamp (std::round (up / 44.0f) + slopeStart, 0.0f, 2.0f); }
