"""Writes the panel's placement tables as a C++ header, so that the editor hit-tests and draws over
the places the artwork was drawn at from the very same numbers.

    python3 tools/panelart/layout_header.py --out DIR/PanelLayout.h

The tables are geometry.py's, printed as single-precision literals of the same decimal text, so the
editor's floats equal the ones the artwork converts. Knob parameters are written as the editor's
enum names, so a misspelt one fails the build rather than a knob at run time.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import geometry as g  # noqa: E402


def literal(value):
    return repr(float(value)) + "f"


def floats(values):
    return ", ".join(literal(v) for v in values)


def header():
    knobs = "\n".join(
        f'    {{ "{name}", velmorafx::param::{parameter}, {floats((x, y, radius))} }},'
        for name, parameter, x, y, radius, _ in g.KNOBS)
    return f"""// Written by tools/panelart/layout_header.py from tools/panelart/geometry.py, the tables the
// artwork is drawn from: change them there.
#pragma once

#include <array>

#include "Parameters.h"

namespace panel
{{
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
