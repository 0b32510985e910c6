"""Draws VelmoraFX's panel artwork.

    python3 tools/panelart/generate.py --out DIR --layout resources/layout/textlayout.json --font-woff PATH --version 2.0
    python3 tools/panelart/generate.py --list

Writes every image the editor embeds into DIR: the panel photographs (approved, underlay,
nocables), the 42 cable overlays, the ten digit bands, the two meter bands and the fifteen knob film
strips, plus the panel font converted to TrueType; --list prints their names, one a line, for the
build to embed. The photographed state (knob positions, lamps,
reverb time, filter curve) is the one the layout file's placeholder values describe.
"""

import argparse
import json
import os
import sys
import time

import numpy as np
from PIL import Image

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cables  # noqa: E402
import displays  # noqa: E402
import fonts  # noqa: E402
import geometry as g  # noqa: E402
import knobs  # noqa: E402
import panel  # noqa: E402
import surfaces  # noqa: E402

# The photographed control state, as normalised knob values and display contents. These are the
# values the layout file's placeholders print: drive 80, spread 80, feedback 25 of 75, tone 50,
# delay 1 at 1/8 and delay 2 at 1/4 (of seven divisions), levels at unity (100 of 200), input and
# output at 0 dB (of -24..12), mix 50.
PHOTOGRAPHED_KNOBS = {
    "drive": 0.8, "spread": 0.8, "level2": 0.5, "level3": 0.5, "level4": 0.5, "level5": 0.5,
    "input": 24 / 36, "mix": 0.5, "output": 24 / 36,
    "delay1Time": 3 / 6, "delay2Time": 4 / 6,
    "delay1Feedback": 25 / 75, "delay2Feedback": 25 / 75, "delay1Tone": 0.5, "delay2Tone": 0.5,
}
PHOTOGRAPHED_DECAY = "2300"
PHOTOGRAPHED_FILTER = (250.0, 6000.0, 0.0, 0.0, 1, 1)
PRESET_SAMPLE = "print:preset sample"
VERSION_LEGEND = "print:version"


def files():
    """The names of the files written, in the order the build embeds them."""
    return (["approved.png", "underlay.png", "nocables.png", "meterlit.png", "meterdark.png"]
            + [f"digit{d}.png" for d in range(10)]
            + [f"cable{s}{d}.png" for s, d in g.CABLE_PAIRS]
            + [f"dial{name}.jpg" for name, *_ in g.KNOBS]
            + ["FigtreeRegular.ttf"])


def quantise(img):
    return (np.clip(img, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)


def as_float(arr):
    return arr.astype(np.float32) / 255.0


class Writer:
    def __init__(self, out):
        self.out = out
        self.files = []

    def png(self, name, arr):
        mode = "RGBA" if arr.shape[-1] == 4 else "RGB"
        Image.fromarray(arr, mode).save(os.path.join(self.out, name), compress_level=3)
        self.files.append(name)

    def jpg(self, name, arr):
        Image.fromarray(arr, "RGB").save(os.path.join(self.out, name), quality=93, subsampling=0)
        self.files.append(name)


def composite(dst, rgba, top):
    """Alpha-composites 8-bit straight-alpha RGBA over the float image at row `top`."""
    a = rgba[..., 3:4].astype(np.float32) / 255.0
    band = dst[top:top + rgba.shape[0]]
    band *= 1.0 - a
    band += as_float(rgba[..., :3]) * a


def draw_band(base, top, height, typeface, draw):
    """A full-width band of the panel with something drawn into it."""
    band = base[top:top + height].copy()
    draw(surfaces.Canvas(band, typeface, top=top))
    return band


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true", help="print the names of the files written, and stop")
    parser.add_argument("--out")
    parser.add_argument("--layout")
    parser.add_argument("--font-woff")
    parser.add_argument("--version", help="the product version the panel prints, e.g. 2.0")
    args = parser.parse_args()
    if args.list:
        print("\n".join(files()))
        return
    if not (args.out and args.layout and args.font_woff and args.version):
        parser.error("--out, --layout, --font-woff and --version are required")
    os.makedirs(args.out, exist_ok=True)
    start = time.time()
    out = Writer(args.out)

    ttf = os.path.join(args.out, "FigtreeRegular.ttf")
    fonts.convert_woff(args.font_woff, ttf)
    typeface = fonts.Typeface(ttf)
    with open(args.layout, encoding="utf-8") as f:
        layout = json.load(f)
    # The version printing is placed by the layout file; its words come from the build's version.
    for e in layout:
        if e.get("name") == VERSION_LEGEND:
            e["text"] = f"VERSION {args.version}"
    sample = next((e["text"] for e in layout if e.get("name") == PRESET_SAMPLE), "")

    # The bare panel.
    cv = surfaces.Canvas(np.zeros((g.HEIGHT, g.WIDTH, 3), np.float32), typeface)
    panel.build(cv, layout)
    underlay8 = quantise(cv.img)
    out.png("underlay.png", underlay8)
    underlay = as_float(underlay8)
    print(f"  panel {time.time() - start:.1f} s")

    # Reverb digit bands: every cell showing one digit.
    digit_bands = []
    for d in range(10):
        band = draw_band(underlay, g.DIGIT_BAND_TOP, g.DIGIT_BAND_HEIGHT, typeface,
                         lambda c, d=d: [displays.digit_cell(c, cell, d) for cell in g.DIGIT_CELLS])
        band8 = quantise(band)
        digit_bands.append(band8)
        out.png(f"digit{d}.png", band8)

    # The photograph without cables: lamps, digits, screen, preset sample and knobs added.
    photo = surfaces.Canvas(underlay.copy(), typeface)
    for x, y, lit in g.LAMPS:
        if lit:
            displays.selection_lamp(photo, x, y)
    for c in range(6):
        displays.power_lamp_lit(photo, c)
    for i, ch in enumerate(PHOTOGRAPHED_DECAY):
        left, top, w, h = g.DIGIT_CELLS[i]
        rows = slice(top - g.DIGIT_BAND_TOP, top - g.DIGIT_BAND_TOP + h)
        photo.img[top:top + h, left:left + w] = as_float(digit_bands[int(ch)][rows, left:left + w])
    displays.filter_screen(photo, *PHOTOGRAPHED_FILTER)
    displays.preset_text(photo, sample)
    print(f"  digits and displays {time.time() - start:.1f} s")

    for name, _, x, y, radius, frame in g.KNOBS:
        knob = knobs.KnobRenderer(name, x, y, radius, frame, underlay)
        strip8 = quantise(knob.strip())
        out.jpg(f"dial{name}.jpg", strip8)
        i = int(round(PHOTOGRAPHED_KNOBS[name] * (g.FRAMES - 1)))
        photo.img[knob.top:knob.top + frame, knob.left:knob.left + frame] = as_float(
            strip8[:, i * frame:(i + 1) * frame])
    print(f"  knobs {time.time() - start:.1f} s")

    nocables8 = quantise(photo.img)
    out.png("nocables.png", nocables8)

    # Meter bands: the bottom of the photograph with every segment dark, or every segment lit.
    meter_base = as_float(nocables8)
    out.png("meterdark.png", nocables8[g.METER_TOP:g.METER_TOP + g.METER_HEIGHT])
    out.png("meterlit.png", quantise(draw_band(meter_base, g.METER_TOP, g.METER_HEIGHT, typeface,
                                               lambda c: displays.meters(c, lit=True))))

    # Cables; the photograph carries the Parallel routing's.
    approved = as_float(nocables8)
    for s, d in g.CABLE_PAIRS:
        rgba = cables.render(s, d)
        out.png(f"cable{s}{d}.png", rgba)
        if (s, d) in g.PARALLEL_CABLES:
            composite(approved, rgba, g.CABLE_TOP)
    print(f"  cables {time.time() - start:.1f} s")
    approved8 = quantise(approved)
    out.png("approved.png", np.concatenate([approved8, np.full(approved8.shape[:2] + (1,), 255, np.uint8)], -1))
    out.files.append("FigtreeRegular.ttf")
    if sorted(out.files) != sorted(files()):
        sys.exit("the files written are not the ones listed for the build")
    print(f"{len(out.files)} files written to {args.out} in {time.time() - start:.1f} s")


if __name__ == "__main__":
    main()
