#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "PanelTables.h"

// What a press at an image-pixel point lands on. Every test is a linear scan of the panel's small
// tables in their order, first hit wins; boxes are half-open (left and top edges inside).
namespace panel
{
struct PanelTarget
{
    enum Kind
    {
        nothing,
        presetDisplay,
        newKey,
        saveKey,
        loadKey,
        clearPatching,
        bypassKey,
        insertKey,     // index: the delay, 0 or 1
        mixStrip,      // index: the delay, 0 or 1
        outputJack,    // index: the routing port
        inputJack,     // index: the routing port
        numberField,   // index: into the field table
        knob,          // index: into the knob table
        key,           // index: into the key table
        filterDisplay,
        undoKey,
        redoKey,
        compareKey,     // index: the slot, 0 (A) or 1 (B)
        previousPreset, // the arrows beside the preset display
        nextPreset,
    };

    Kind kind = nothing;
    int index = -1;

    bool operator== (const PanelTarget& other) const noexcept { return kind == other.kind && index == other.index; }
};

// Presses, drags and releases find jacks within this many image pixels; the context menu within 40.
constexpr float jackRadius = 23.0f;

// The whole dispatch order of a press: the fixed regions, jacks, number fields, knobs, keys and
// the filter display.
PanelTarget targetAt (juce::Point<float> point, const std::vector<Knob>& knobs, const std::vector<Key>& keys,
                      const std::vector<NumberField>& fields);

// The single tests the dispatch is made of, also used on their own by the wheel and double-click.
int mixStripAt (juce::Point<float> point) noexcept;
int numberFieldAt (const std::vector<NumberField>& fields, juce::Point<float> point);
int knobAt (const std::vector<Knob>& knobs, juce::Point<float> point) noexcept;
int keyAt (const std::vector<Key>& keys, juce::Point<float> point) noexcept;
bool inFilterDisplay (juce::Point<float> point) noexcept;

// The port whose jack in the output (or input) row is strictly closer than `radius`; −1 when none.
int hitPort (juce::Point<float> point, bool outputRow, float radius) noexcept;

// The box of a press target that belongs to no table (the preset display, NEW, SAVE, LOAD, CLEAR
// PATCHING, BYPASS, the insert keys and the mix strips); empty for any other target.
juce::Rectangle<float> regionBox (const PanelTarget& target) noexcept;

// A box given by its centre and size in panel units, in image pixels.
juce::Rectangle<float> unitBox (float centreX, float centreY, float width, float height) noexcept;

// Each delay's mix track: 0 … 100 % from its start, left to right, over this many image pixels.
constexpr float mixTrackLength = 208.62068f;
float mixTrackStart (int strip) noexcept;
} // namespace panel
