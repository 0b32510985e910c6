#include "PanelTargets.h"

#include "PanelGeometry.h"
#include "Patch.h"

namespace panel
{
namespace
{
struct FixedRegion
{
    PanelTarget target;
    PanelBox box;
};

// The regions that belong to no table, in the order presses are offered to them.
const FixedRegion fixedRegions[] = {
    { { PanelTarget::presetDisplay }, { 0.0f, 4.75f, 4.70f, 0.55f } },
    { { PanelTarget::newKey }, { -1.00f, 4.11f, 0.85f, 0.35f } },
    { { PanelTarget::saveKey }, { 0.00f, 4.11f, 0.85f, 0.35f } },
    { { PanelTarget::loadKey }, { 1.00f, 4.11f, 0.85f, 0.35f } },
    { { PanelTarget::undoKey }, presetKeys[0] },
    { { PanelTarget::redoKey }, presetKeys[1] },
    { { PanelTarget::compareKey, 0 }, presetKeys[2] },
    { { PanelTarget::compareKey, 1 }, presetKeys[3] },
    { { PanelTarget::previousPreset }, presetArrows[0] },
    { { PanelTarget::nextPreset }, presetArrows[1] },
    { { PanelTarget::clearPatching }, { 6.20f, -2.21f, 1.50f, 0.23f } },
    { { PanelTarget::bypassKey }, { 5.85f, 4.19f, 1.45f, 0.35f } },
    { { PanelTarget::insertKey, 0 }, insertKeys[0] },
    { { PanelTarget::insertKey, 1 }, insertKeys[1] },
    { { PanelTarget::mixStrip, 0 }, { -1.19f, -1.33f, 1.85f, 0.24f } },
    { { PanelTarget::mixStrip, 1 }, { 1.19f, -1.33f, 1.85f, 0.24f } },
};

juce::Rectangle<float> boxOf (const FixedRegion& region) noexcept
{
    return unitBox (region.box.x, region.box.y, region.box.width, region.box.height);
}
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
            return boxOf (region);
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
    for (int port = 0; port < velmorafx::numPorts; ++port)
        if ((outputRow ? velmorafx::sendsCables (port) : velmorafx::takesCables (port))
            && point.getDistanceFrom ({ jackX (port), row }) < radius)
            return port;
    return -1;
}
} // namespace panel
