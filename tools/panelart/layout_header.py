"""Writes the panel's placement tables as a C++ header, so that the editor hit-tests and draws over
the places the artwork was drawn at from the very same numbers.

    python3 tools/panelart/layout_header.py --out DIR/PanelLayout.h

The tables are geometry.py's, printed as the shortest literals of the single-precision values the
artwork converts them to, so the editor's floats are the artwork's. Parameters are written as the
editor's enum names, so a misspelt one fails the build rather than a control at run time.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

import geometry as g  # noqa: E402


def literal(value):
    return str(np.float32(value)) + "f"


def floats(values):
    return ", ".join(literal(v) for v in values)


def rows(lines):
    return "\n".join(f"    {{ {line} }}," for line in lines)


def keys(table):
    return rows(f"velmorafx::param::{parameter}, {literal(value)}, {floats((x, y, w, h))}, KeyPlacement::Press::{press}"
                for _, x, y, w, h, parameter, value, press in table)


def header():
    fields = [(x, y) + field for x, y, _, _, _, field in g.NUMBER_WINDOWS if field]
    knobs = rows(f'"{name}", velmorafx::param::{parameter}, {floats((x, y, radius))}'
                 for name, parameter, x, y, radius, _ in g.KNOBS)
    return f"""// Written by tools/panelart/layout_header.py from tools/panelart/geometry.py, the tables the
// artwork is drawn from: change them there.
#pragma once

#include <array>

#include "Parameters.h"

namespace panel
{{
// The artwork's size in image pixels, image pixels per panel unit, the panel units from the image's
// left edge to the panel centre, and the centre's image y.
inline constexpr int imageWidth = {g.WIDTH};
inline constexpr int imageHeight = {g.HEIGHT};
inline constexpr float unit = {literal(g.SCALE)};
inline constexpr float centreUnitsX = {literal(g.OFFSET_X)};
inline constexpr float centreImageY = {literal(g.ORIGIN_Y)};

// A knob's artwork name (its film strip is resource "dial" + name + "_jpg"), the parameter it turns
// (a delay's Time knob: its division, which the timing mode may swap for the milliseconds), and its
// centre and radius in panel units.
struct KnobPlacement
{{
    const char* name;
    velmorafx::param::Index parameter;
    float x, y, radius;
}};

// The knobs in hit-test order.
inline constexpr std::array<KnobPlacement, {len(g.KNOBS)}> knobPlacements {{ {{
{knobs}
}} }};

// A rectangular push-key and what a press on it does: select `value`, toggle a switch, cycle
// 0 → 1 → 2, or step a reverb display by `value` (−1 or +1) of its units; the display under a step
// key takes its presses. Centre and size in panel units.
struct KeyPlacement
{{
    enum class Press
    {{
        select, toggle, cycle, step
    }};

    velmorafx::param::Index parameter;
    float value = 0;
    float x = 0, y = 0;
    float width = 0, height = 0;
    Press press = Press::select;
}};

// The faceplates' keys in hit-test order: the delays' (timing mode, feel, stereo), then the other
// modules' (character, environment and doubler interleaved by value, the filter slopes, the reverb
// steppers).
inline constexpr std::array<KeyPlacement, {len(g.DELAY_KEYS)}> delayKeys {{ {{
{keys(g.DELAY_KEYS)}
}} }};
inline constexpr std::array<KeyPlacement, {len(g.FACEPLATE_KEYS)}> faceplateKeys {{ {{
{keys(g.FACEPLATE_KEYS)}
}} }};

// A box given by its centre and size in panel units.
struct PanelBox
{{
    float x, y, width, height;
}};

// The delays' insert keys.
inline constexpr std::array<PanelBox, {len(g.INSERT_KEYS)}> insertKeys {{ {{
{rows(floats(k[1:5]) for k in g.INSERT_KEYS)}
}} }};

// The keys beside the preset display ({", ".join(name for name, _ in g.PRESET_KEYS)}) and its previous / next arrows.
inline constexpr std::array<PanelBox, {len(g.PRESET_KEYS)}> presetKeys {{ {{
{rows(floats((x, g.PRESET_KEY_ROW_Y, g.PRESET_KEY_WIDTH, g.PRESET_KEY_HEIGHT)) for _, x in g.PRESET_KEYS)}
}} }};
inline constexpr std::array<PanelBox, 2> presetArrows {{ {{
{rows(floats((x, g.PRESET_ARROW_Y, g.PRESET_ARROW_WIDTH, g.PRESET_ARROW_HEIGHT)) for x in (-g.PRESET_ARROW_X, g.PRESET_ARROW_X))}
}} }};

// A numeric display showing parameter value × scale, centred in panel units.
struct FieldPlacement
{{
    velmorafx::param::Index parameter;
    float x = 0, y = 0;
    float scale = 1;
}};

// The number windows the editor takes presses on, in its order.
inline constexpr std::array<FieldPlacement, {len(fields)}> windowFields {{ {{
{rows(f"velmorafx::param::{parameter}, {floats((x, y, scale))}" for x, y, parameter, scale in fields)}
}} }};

// Jack x in panel units, by routing port: the modules, then the input and output stages.
inline constexpr std::array<float, {len(g.PORT_X)}> jackUnits {{ {floats(g.PORT_X)} }};

// Patch-bay jack rows, image y.
inline constexpr float outputJackY = {literal(g.OUTPUT_ROW_Y)};
inline constexpr float inputJackY = {literal(g.INPUT_ROW_Y)};

// Faceplate centres left to right (Filter, Distortion, Delay 1, Delay 2, Reverb, Doubling) and
// their half width, panel units.
inline constexpr std::array<float, {len(g.COLUMN_X)}> columnCentres {{ {floats(g.COLUMN_X)} }};
inline constexpr float columnHalfWidth = {literal(g.COLUMN_HALF_WIDTH)};

// The faceplates' top and bottom edges, image y, and how far inside its column's edges each plate
// stands, image pixels.
inline constexpr float plateTop = {literal(g.PLATE_TOP)};
inline constexpr float plateBottom = {literal(g.PLATE_BOTTOM)};
inline constexpr float plateGap = {literal(g.PLATE_GAP)};
}} // namespace panel
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(header())


if __name__ == "__main__":
    main()
