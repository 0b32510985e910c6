#include "PanelTargets.h"

#include "PanelGeometry.h"

namespace panel
{
namespace
{
struct FixedRegion
{
    PanelTarget target;
    float x, y, width, height; // panel units
};

// The regions that belong to no table, in the order presses are offered to them.
const FixedRegion fixedRegions[] = {
    { { PanelTarget::presetDisplay }, 0.0f, 4.75f, 4.70f, 0.55f },
    { { PanelTarget::newKey }, -1.00f, 4.11f, 0.85f, 0.35f },
    { { PanelTarget::saveKey }, 0.00f, 4.11f, 0.85f, 0.35f },
    { { PanelTarget::loadKey }, 1.00f, 4.11f, 0.85f, 0.35f },
    { { PanelTarget::undoKey }, -3.00f, 4.11f, 0.85f, 0.35f },
    { { PanelTarget::redoKey }, -2.00f, 4.11f, 0.85f, 0.35f },
    { { PanelTarget::compareKey, 0 }, 2.00f, 4.11f, 0.85f, 0.35f },
    { { PanelTarget::compareKey, 1 }, 3.00f, 4.11f, 0.85f, 0.35f },
    { { PanelTarget::previousPreset }, -2.76f, 4.75f, 0.34f, 0.55f },
    { { PanelTarget::nextPreset }, 2.76f, 4.75f, 0.34f, 0.55f },
    { { PanelTarget::clearPatching }, 6.20f, -2.21f, 1.50f, 0.23f },
    { { PanelTarget::bypassKey }, 5.85f, 4.19f, 1.45f, 0.35f },
    { { PanelTarget::insertKey, 0 }, -1.19f, -1.08f, 0.60f, 0.20f },
    { { PanelTarget::insertKey, 1 }, 1.19f, -1.08f, 0.60f, 0.20f },
    { { PanelTarget::mixStrip, 0 }, -1.19f, -1.33f, 1.85f, 0.24f },
    { { PanelTarget::mixStrip, 1 }, 1.19f, -1.33f, 1.85f, 0.24f },
};

} // namespace

juce::Rectangle<float> unitBox (float centreX, float centreY, float width, float height) noexcept
{
    const float left = toImageX (centreX - width / 2.0f), right = toImageX (centreX + width / 2.0f);
    const float top = toImageY (centreY + height / 2.0f), bottom = toImageY (centreY - height / 2.0f);
    return { left, top, right - left, bottom - top };
}

juce::Rectangle<float> regionBox (const PanelTarget& target) noexcept
{
    for (const auto& region : fixedRegions)
        if (region.target == target)
            return unitBox (region.x, region.y, region.width, region.height);
    return {};
}

int regionRank (const PanelTarget& target) noexcept
{
    for (size_t i = 0; i < std::size (fixedRegions); ++i)
        if (fixedRegions[i].target == target)
            return (int) i;
    return -1;
}

float mixTrackStart (int strip) noexcept { return toImageX (strip == 0 ? -2.015f : 0.365f); }

int hitPort (juce::Point<float> point, bool outputRow, float radius) noexcept
{
    const float row = outputRow ? outputJackY : inputJackY;
    for (const int port : { 0, 1, 2, 3, 4, 5, outputRow ? 6 : 7 })
        if (point.getDistanceFrom ({ jackX (port), row }) < radius)
            return port;
    return -1;
}
} // namespace panel
