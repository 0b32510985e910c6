#include "Meters.h"

#include <algorithm>
#include <cmath>

#include "HardwareEditor.h"
#include "PanelDrawing.h"
#include "PanelGeometry.h"

namespace panel
{
int litMeterSegments (float level) noexcept
{
    if (! (level > 0.0f))
        return 0;
    const float db = std::clamp (20.0f * std::log10 (level), -60.0f, 0.0f); // at and above 0 dBFS all are lit
    return std::clamp ((int) ((db + 60.0f) * (float) meterSegments / 60.0f), 0, meterSegments);
}
} // namespace panel

void HardwareEditor::paintMeters (juce::Graphics& g)
{
    using namespace panel;
    const std::pair<float, int> rows[] = { { meterIn, 1345 }, { meterOut, 1382 } };
    for (const auto& [level, top] : rows)
    {
        const int lit = litMeterSegments (level);
        for (int k = 0; k < meterSegments; ++k)
        {
            const int left = juce::roundToInt (toImageX (-6.74f + 0.127f * (float) k) - 6.005747f);
            drawLayer (g, k < lit ? meterLit : meterDark, { left, top, 12, 11 }, { 0, 1332 });
        }
    }
}
