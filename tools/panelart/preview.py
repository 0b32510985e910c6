"""Composes a frame the way the editor paints one, from the generated artwork, to check registration.

    python3 tools/panelart/preview.py --art DIR --layout resources/layout/textlayout.json --out frame.png

Starts from the photograph, then draws knob frames at other values, a different reverb time, lamps
in other states, a routing with other cables, the run-time legends and the value texts, all at the
positions the editor uses. Anything that does not line up shows as a seam or a double edge.
"""

import argparse
import json
import os
import sys

import numpy as np
from PIL import Image

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import displays  # noqa: E402
import fonts  # noqa: E402
import geometry as g  # noqa: E402
import material as m  # noqa: E402
import surfaces  # noqa: E402

PLACEHOLDERS = {"1/4", "1/8", "25", "50", "80", "250 Hz", "6000 Hz", "24 dB", "0 ms", "2300 ms", "64 Hz",
                "14202 Hz", "VELMORA PLATE", "23 ms", "28 ms", "0 dB"}
KNOB_VALUES = {"drive": 0.35, "spread": 1.0, "delay1Time": 0.0, "delay2Time": 0.9, "input": 0.2,
               "mix": 0.75, "output": 1.0, "level2": 0.1, "delay1Feedback": 0.6}
ROUTING = ((6, 3), (3, 4), (4, 0), (0, 1), (1, 2), (2, 5), (5, 7))


def load(art, name):
    return np.asarray(Image.open(os.path.join(art, name)).convert("RGBA" if name.startswith("cable") else "RGB"))


def restore(frame, source, box, top=0):
    """Draws `source` (positioned with its top row at image row `top`) inside the integer box."""
    left, y, w, h = box
    frame[y:y + h, left:left + w] = source[y - top:y - top + h, left:left + w]


def value_texts(cv, legends):
    """A few of the editor's value texts, sized after their placeholders."""
    def text(key, shown, x, y, colour, width):
        size = 0.13
        best = min((abs(e["x"] - x) + abs(e["y"] - y), i) for i, e in enumerate(legends) if e["text"] == key)
        if best[0] < 100:
            size = legends[best[1]]["size"]
        cv.print_text(shown, g.px(size) * 1.16, g.image_x(x), g.image_y(y), colour, opacity=1.0)

    text("1/8", "1/64", -1.19, 1.44, 0xff151a17, 1.5)
    text("1/4", "2750 ms", 1.19, 1.44, 0xff151a17, 1.5)
    for x0 in (-1.19, 1.19):
        text("25", "45", x0 - 0.47, -0.48, 0xff151a17, 0.65)
        text("50", "100", x0 + 0.47, -0.48, 0xff151a17, 0.65)
    text("80", "35", -3.57, 0.73, 0xffffb58e, 0.8)
    text("80", "100", 5.95, -0.34, 0xffdadbd0, 0.8)
    text("250 Hz", "250 Hz", -6.42, 0.42, 0xff151a17, 0.85)
    text("6000 Hz", "6000 Hz", -5.48, 0.42, 0xff151a17, 0.85)
    text("24 dB", "24 dB", -6.42, 0.06, 0xff151a17, 0.6)
    text("24 dB", "48 dB", -5.48, 0.06, 0xff151a17, 0.6)
    text("0 ms", "12 ms", 3.1, 0.37, 0xffdadbd0, 1.5)
    text("2300 ms", "450 ms", 4.04, 0.37, 0xffdadbd0, 1.5)
    text("64 Hz", "64 Hz", 3.1, -0.49, 0xffdadbd0, 1.5)
    text("14202 Hz", "14202 Hz", 4.04, -0.49, 0xffdadbd0, 1.5)
    text("VELMORA PLATE", "VELMORA ROOM", 3.57, 1.72, 0xffb9e5eb, 1.7)
    text("23 ms", "23 ms", 5.48, 2.28, 0xffdadbd0, 0.8)
    text("28 ms", "28 ms", 6.42, 2.28, 0xffdadbd0, 0.8)
    text("0 dB", "-6 dB", 2.55, -5.25, 0xffdadbd0, 0.85)
    text("50", "75", 4.6, -5.25, 0xffdadbd0, 0.85)
    text("0 dB", "12 dB", 6.65, -5.25, 0xffdadbd0, 0.85)
    text("INIT / NORMAL ROUTING", "SERIAL ROUTING", 0.0, -3.88, 0xffedf0e7, 3.5)


def run_time_legends(cv, legends):
    for e in legends:
        x, y, t = e["x"], e["y"], e["text"]
        on_face = abs(x) < 7.1 and -1.5 < y < 3.6
        if not (on_face or t == "DRIVE" or (x > 2.0 and abs(y + 4.47) < 0.02)) or t in PLACEHOLDERS:
            continue
        light_plate = on_face and (x < -4.8 or abs(x) < 2.33)
        dark = (light_plate or t in ("TIGHT", "WIDE", "CHORUS")) and t != "I"
        cv.print_text(t, g.px(e["size"]) * 1.16, g.image_x(x), g.image_y(y), 0x151a17 if dark else 0xedf0e7,
                      opacity=1.0)


def mix_strip(cv, x0, left, amount):
    """The delay mix strip, drawn as the editor draws it."""
    sl, X, Y = cv.region(left - 10, 890, left + 220, 925)
    track = m.sd_box(X, Y, left + 104.31, 903.7357 + 4.425, 104.31, 4.425, 2)
    m.mix(cv.img[sl], m.rgb(0x172a23), m.cover(track))
    t = left + amount * 2.086207 - 7
    thumb = m.sd_box(X, Y, t + 7, 908.16, 7, 11, 2)
    m.mix(cv.img[sl], m.rgb(0xa6aa9e), m.cover(thumb))
    cv.print_text("MIX", 17.6, g.image_x(x0 - 0.69), 876.55, 0x151a17, opacity=1.0)
    cv.print_text("RETURN", 14.6667, g.image_x(x0), 876.55, 0x151a17, opacity=1.0)
    cv.print_text(f"{amount}%", 17.6, g.image_x(x0 + 0.64), 876.55, 0x151a17, opacity=1.0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--art", required=True)
    parser.add_argument("--layout", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    with open(args.layout, encoding="utf-8") as f:
        legends = json.load(f)
    frame = load(args.art, "approved.png").copy()
    underlay = load(args.art, "underlay.png")
    nocables = load(args.art, "nocables.png")
    restore(frame, nocables, g.PATCHBAY_BOX)
    for s, d in ROUTING:
        rgba = load(args.art, f"cable{s}{d}.png").astype(np.float32) / 255.0
        band = frame[g.CABLE_TOP:g.CABLE_TOP + g.CABLE_HEIGHT].astype(np.float32) / 255.0
        band = band * (1 - rgba[..., 3:]) + rgba[..., :3] * rgba[..., 3:]
        frame[g.CABLE_TOP:g.CABLE_TOP + g.CABLE_HEIGHT] = (band * 255 + 0.5).astype(np.uint8)
    for name, _, x, y, _, size in g.KNOBS:
        strip = load(args.art, f"dial{name}.jpg")
        i = int(round(KNOB_VALUES.get(name, 0.5) * 60))
        left, top = g.knob_frame_origin(x, y, size)
        frame[top:top + size, left:left + size] = strip[:, i * size:(i + 1) * size]
    restore(frame, underlay, g.REVERB_DIGITS_BOX)
    for i, c in enumerate("0450"):
        restore(frame, load(args.art, f"digit{c}.png"), g.DIGIT_CELLS[i], top=g.DIGIT_BAND_TOP)
    restore(frame, underlay, g.PRESET_BOX)
    restore(frame, underlay, g.FILTER_SCREEN_BOX)
    lit, dark = load(args.art, "meterlit.png"), load(args.art, "meterdark.png")
    for row_top, level in zip(g.METER_ROWS, (17, 9)):
        for k in range(g.METER_SEGMENTS):
            restore(frame, lit if k < level else dark, (g.meter_segment_left(k), row_top, 12, 11), top=g.METER_TOP)
    cv = surfaces.Canvas(frame.astype(np.float32) / 255.0, fonts.Typeface(os.path.join(args.art, "FigtreeRegular.ttf")))
    displays.filter_screen(cv, 120.0, 9000.0, 40.0, 0.0, 0, 2)
    displays.preset_text(cv, "Velmora Plate")
    # Lamps in other states: every lamp that should differ from the photograph is restored and redrawn.
    erase = surfaces.Canvas(cv.img, cv.typeface)
    for x, y, was_lit in g.LAMPS:
        left, top, w, h = g.lamp_erase_box(x, y)
        erase.img[top:top + h, left:left + w] = underlay[top:top + h, left:left + w] / 255.0
        if not was_lit:
            sl, X, Y = cv.region(left, top, left + w, top + h)
            bar = m.sd_box(X, Y, g.image_x(x), g.image_y(y), 4.74138, 1.13793, 0.5)
            m.mix(cv.img[sl], m.rgb(0xe7a477), m.cover(bar))
    run_time_legends(cv, legends)
    value_texts(cv, legends)
    mix_strip(cv, -1.19, 845.2299, 100)
    mix_strip(cv, 1.19, 1146.1494, 35)
    Image.fromarray((np.clip(cv.img, 0, 1) * 255 + 0.5).astype(np.uint8)).save(args.out)


if __name__ == "__main__":
    main()
