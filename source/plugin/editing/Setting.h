#pragma once

#include <array>
#include <memory>

#include <juce_core/juce_core.h>

#include "Parameters.h"

namespace velmorafx
{
// Everything the user sets: every parameter's plain value and whether the delays and the filter are
// driven by their current controls. What undo goes back to and what an A/B slot holds.
struct Setting
{
    std::array<float, param::count> values {};
    bool filterModern = true, delay1Modern = true, delay2Modern = true;

    bool operator== (const Setting& other) const noexcept
    {
        return values == other.values && filterModern == other.filterModern && delay1Modern == other.delay1Modern
               && delay2Modern == other.delay2Modern;
    }
    bool operator!= (const Setting& other) const noexcept { return ! (*this == other); }
};

// Where the setting comes from, as the preset display names it: the name, the parameters it had
// when it was chosen (a setting that differs is marked modified), and the browser entry chosen: a
// program, a preset file, or none (NEW, a setup).
struct PresetOrigin
{
    juce::String name;
    std::array<float, param::count> chosen {};
    int program = -1;
    juce::File file;

    bool isEntry (int programIndex) const noexcept { return program >= 0 && program == programIndex; }
    bool isEntry (const juce::File& preset) const { return program < 0 && file != juce::File() && file == preset; }
    bool operator== (const PresetOrigin& other) const
    {
        return name == other.name && chosen == other.chosen && program == other.program && file == other.file;
    }
};

// A setting together with its name: one A/B slot.
struct NamedSetting
{
    Setting setting;
    PresetOrigin origin;

    bool operator== (const NamedSetting& other) const { return setting == other.setting && origin == other.origin; }
};

// What one edit step goes from and to: the setting and its name, and the A/B compare (which slot is
// current, and what the other slot holds; none while it equals the current one).
struct EditState
{
    NamedSetting current;
    int slot = 0;
    std::shared_ptr<const NamedSetting> otherSlot; // never null

    // Whether going from `other` to this changes anything the user could undo. A slot copied anew
    // may hold what it held before.
    bool differsFrom (const EditState& other) const
    {
        return current.setting != other.current.setting || slot != other.slot
               || (otherSlot != other.otherSlot && ! (*otherSlot == *other.otherSlot));
    }
};
} // namespace velmorafx
