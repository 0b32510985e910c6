#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "PanelTables.h"

// The parts of the panel that belong to no table (the preset row, CLEAR PATCHING, the output keys,
// the mix strips), the jacks' reach and the mix tracks, in image pixels; boxes are half-open (left
// and top edges inside). The controls on them hit-test themselves (see PointerTarget).
namespace panel
{
struct PanelTarget
{
    enum Kind
    {
        presetDisplay,
        newKey,
        saveKey,
        loadKey,
        clearPatching,
        bypassKey,
        insertKey, // index: the delay, 0 or 1
        mixStrip,  // index: the delay, 0 or 1
        undoKey,
        redoKey,
        compareKey,     // index: the slot, 0 (A) or 1 (B)
        previousPreset, // the arrows beside the preset display
        nextPreset,
    };

    Kind kind;
    int index = -1;

    bool operator== (const PanelTarget& other) const noexcept { return kind == other.kind && index == other.index; }
};

// Presses, drags and releases find jacks within this many image pixels; the context menu within 40.
constexpr float jackRadius = 23.0f;

// The port whose jack in the output (or input) row is strictly closer than `radius`; −1 when none.
int hitPort (juce::Point<float> point, bool outputRow, float radius) noexcept;

// The box of a region; empty for a target that is none.
juce::Rectangle<float> regionBox (const PanelTarget& target) noexcept;
// Where a region comes among the others when a press is offered to them, first hit first: the
// preset row, CLEAR PATCHING, BYPASS, the insert keys, the mix strips.
int regionRank (const PanelTarget& target) noexcept;

// A box given by its centre and size in panel units, in image pixels.
juce::Rectangle<float> unitBox (float centreX, float centreY, float width, float height) noexcept;

// Each delay's mix track: 0 … 100 % from its start, left to right, over this many image pixels.
constexpr float mixTrackLength = 208.62068f;
float mixTrackStart (int strip) noexcept;
} // namespace panel
