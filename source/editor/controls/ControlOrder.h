#pragma once

#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "ControlGroup.h"
#include "PanelControls.h"
#include "PanelPointer.h"
#include "PanelSections.h"

// The two orders of the panel's controls. The keyboard and assistive technology reach them in the
// panel's order: module by module left to right, each top to bottom; then the patch bay's jacks; the
// output section; the preset row. The pointer reaches those on the panel in another order, the one
// in which a press is offered to them where they overlap.
namespace controlorder
{
// Where a control comes in the panel's order.
struct Place
{
    int section, column, row;
    float x;

    bool operator< (const Place& other) const noexcept
    {
        return std::tie (section, column, row, x) < std::tie (other.section, other.column, other.row, other.x);
    }
};

// A control's place in the panel's order, by where its centre lies (the output section's knobs by
// `outputSection`, wherever they are drawn).
Place placeOf (const PanelControl& control, bool outputSection);

// Where a part of the panel comes when a press is offered to them, first hit first: the regions that
// belong to no table, the output then the input jacks, the number displays, the knobs, the keys (each
// in its table's order) and the filter screen.
struct Reach
{
    enum Tier
    {
        region, outputJack, inputJack, display, knob, key, filterScreen
    };
    Tier tier;
    int order;
    PointerTarget* target;

    bool operator< (const Reach& other) const noexcept { return std::tie (tier, order) < std::tie (other.tier, other.order); }
};

} // namespace controlorder

// The controls as they are made, each with its place, the pointer's reach over them, and the
// sections' groups for the settings that have no place of their own; `touch` marks a parameter taken
// hold of.
struct PanelControls::Built
{
    std::vector<std::pair<controlorder::Place, std::unique_ptr<PanelControl>>> made;
    std::vector<controlorder::Reach> reach;
    std::array<std::unique_ptr<ControlGroup>, panel::numSections> groups;
    std::function<void (juce::RangedAudioParameter&)> touch;

    void add (std::unique_ptr<PanelControl> control, bool outputSection = false)
    {
        const auto place = controlorder::placeOf (*control, outputSection);
        made.emplace_back (place, std::move (control));
    }
    ControlGroup& group (panel::Section section) { return *groups[(size_t) section]; }
};

