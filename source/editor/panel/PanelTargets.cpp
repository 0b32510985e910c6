#include "PanelTargets.h"

#include "PanelGeometry.h"

namespace panel
{
namespace
{
struct FixedRegion
{
    PanelTarget target;
    PanelBox box;
};

// The presses that belong to no table, in the order they are tested.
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

// The four reverb fields also take presses on the "-" and "+" keys printed above them.
bool hasStepZone (velmorafx::param::Index parameter)
{
    using namespace velmorafx::param;
    return parameter == predelay || parameter == decay || parameter == hpf || parameter == lpf;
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

float mixTrackStart (int strip) noexcept { return toImageX (strip == 0 ? -2.015f : 0.365f); }

int mixStripAt (juce::Point<float> point) noexcept
{
    for (const auto& region : fixedRegions)
        if (region.target.kind == PanelTarget::mixStrip && boxOf (region).contains (point))
            return region.target.index;
    return -1;
}

int numberFieldAt (const std::vector<NumberField>& fields, juce::Point<float> point)
{
    for (size_t i = 0; i < fields.size(); ++i)
    {
        const auto& field = fields[i];
        const float cx = toImageX (field.x), cy = toImageY (field.y);
        const juce::Rectangle<float> main { cx - 56.89655f, cy - 15.172414f, 113.7931f, 30.344828f };
        const juce::Rectangle<float> steps { cx - 55.0f, toImageY (field.y + 0.25f) - 18.333332f, 110.0f, 36.666664f };
        if (main.contains (point) || (hasStepZone (field.parameter) && steps.contains (point)))
            return (int) i;
    }
    return -1;
}

int knobAt (const std::vector<Knob>& knobs, juce::Point<float> point) noexcept
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& knob = knobs[i];
        if (point.getDistanceFrom ({ toImageX (knob.x), toImageY (knob.y) }) < knob.radius * unit * 1.2f)
            return (int) i;
    }
    return -1;
}

int keyAt (const std::vector<Key>& keys, juce::Point<float> point) noexcept
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (unitBox (keys[i].x, keys[i].y, keys[i].width, keys[i].height).contains (point))
            return (int) i;
    return -1;
}

bool inFilterDisplay (juce::Point<float> point) noexcept { return unitBox (-5.95f, 1.96f, 1.73f, 1.19f).contains (point); }

int hitPort (juce::Point<float> point, bool outputRow, float radius) noexcept
{
    const float row = outputRow ? outputJackY : inputJackY;
    for (const int port : { 0, 1, 2, 3, 4, 5, outputRow ? 6 : 7 })
        if (point.getDistanceFrom ({ jackX (port), row }) < radius)
            return port;
    return -1;
}

PanelTarget targetAt (juce::Point<float> point, const std::vector<Knob>& knobs, const std::vector<Key>& keys,
                      const std::vector<NumberField>& fields)
{
    for (const auto& region : fixedRegions)
        if (boxOf (region).contains (point))
            return region.target;
    if (const int port = hitPort (point, true, jackRadius); port >= 0)
        return { PanelTarget::outputJack, port };
    if (const int port = hitPort (point, false, jackRadius); port >= 0)
        return { PanelTarget::inputJack, port };
    if (const int i = numberFieldAt (fields, point); i >= 0)
        return { PanelTarget::numberField, i };
    if (const int i = knobAt (knobs, point); i >= 0)
        return { PanelTarget::knob, i };
    if (const int i = keyAt (keys, point); i >= 0)
        return { PanelTarget::key, i };
    if (inFilterDisplay (point))
        return { PanelTarget::filterDisplay };
    return {};
}
} // namespace panel
