"""The bare panel: chassis, faceplates, keys, windows, jacks and the printing that never changes.

This is the editor's `underlay`: everything the camera sees with no knobs fitted, no lamps lit and
no values shown. The photographs and overlays are built on top of it.
"""

import numpy as np

import controls
import displays
import geometry as g
import material as m
import presetkeys
import surfaces as s

INK_DARK = 0x1c211e
INK_LIGHT = 0xdfe2d8
LEGEND = 0xedf0e7  # the editor's light legend colour
LIGHT_PLATE = 0xacafa8
DARK_PLATES = {1: 0x3a2624, 4: 0x1f2a31, 5: 0x2a2f2d}  # distortion, reverb, doubling
CHASSIS = 0x1d1f1f
BAY = 0x171919


def plate_albedo(colour, seed, sheen):
    base = m.rgb(colour)

    def albedo(X, Y):
        h, w = X.shape
        lines = m.brushed(h, w, seed, length=120)
        light = 1.0 + 0.06 * (1.0 - (Y - 280.0) / 700.0) - 0.03 * ((X - 1100.0) / 1100.0)
        band = sheen * np.exp(-((X - 620.0 - 0.45 * Y) / 420.0) ** 2)
        return base * (light * (1.0 + 0.022 * lines))[..., None] + band[..., None]

    return albedo


def column_of(x):
    return int(np.clip(np.floor((x + 7.14) / 2.38), 0, 5))


def is_light(x, y):
    return -1.6 < y < 3.7 and abs(x) < 7.14 and column_of(x) in g.LIGHT_COLUMNS


# ---- chassis -----------------------------------------------------------------------------------

def chassis(cv):
    cv.img[:] = m.rgb(0x0a0b0b)
    face = plate_albedo(CHASSIS, 11, 0.012)
    s.raised(cv, (0, 0, g.WIDTH, g.HEIGHT), lambda X, Y: m.sd_box(X, Y, 1100, 740, 1092, 732, 14), face,
             bevel=4, height=1.2, shadow=None, gloss=0.05)
    for left_side in (True, False):
        seam = 150.0 if left_side else g.WIDTH - 150.0
        cv.print_mask((seam - 3, 10, seam + 3, g.HEIGHT - 10), lambda X, Y: np.abs(X - seam) - 0.6, 0x060707, 0.7)
        cv.print_mask((seam - 3, 10, seam + 4, g.HEIGHT - 10), lambda X, Y: np.abs(X - seam - 1.4) - 0.5,
                      0x4a4d4c, 0.35)
        slot_x = 78.0 if left_side else g.WIDTH - 78.0
        for sy in (150.0, g.HEIGHT - 150.0):
            s.recessed(cv, (slot_x - 40, sy - 20, slot_x + 42, sy + 24),
                       lambda X, Y: m.sd_box(X, Y, slot_x, sy, 32, 11, 11), m.rgb(0x050606), depth=4)
            rack_screw(cv, slot_x + (6 if left_side else -6), sy)
        handle(cv, 80.0 if left_side else g.WIDTH - 80.0)


def rack_screw(cv, cx, cy):
    sl, X, Y = cv.region(cx - 24, cy - 24, cx + 28, cy + 30)
    m.multiply(cv.img[sl], m.soft_shadow(m.cover(m.sd_circle(X, Y, cx, cy, 17)), 4, 3.5, 0.6))
    s.raised(cv, (cx - 20, cy - 20, cx + 22, cy + 22), lambda X, Y: m.sd_circle(X, Y, cx, cy, 17),
             m.rgb(0x8a8c8a) * 0.55, bevel=3, height=0.8, shadow=None, gloss=0.1, env=0.35)
    s.screw(cv, cx, cy, r=11.5, angle=0.7, kind="cross")


def handle(cv, hx):
    """A tubular front handle standing off the rack ear."""
    top, bottom, w = 300.0, 1180.0, 13.0
    sl, X, Y = cv.region(hx - 40, top - 40, hx + 60, bottom + 70)
    body = np.maximum(np.abs(X - hx) - w, np.maximum(top - Y, Y - bottom))
    feet = np.minimum(m.sd_box(X, Y, hx, top + 8, 22, 26, 8), m.sd_box(X, Y, hx, bottom - 8, 22, 26, 8))
    m.multiply(cv.img[sl], m.soft_shadow(m.cover(feet), 5, 4, 0.65))
    m.multiply(cv.img[sl], m.soft_shadow(m.cover(body), 22, 9, 0.55))
    for fy in (top + 8, bottom - 8):
        s.raised(cv, (hx - 30, fy - 33, hx + 30, fy + 33), lambda X, Y: m.sd_box(X, Y, hx, fy, 22, 26, 8),
                 m.rgb(0x202222), bevel=5, height=1.0, shadow=None, gloss=0.1, env=0.08)
    sl, X, Y = cv.region(hx - w - 2, top - 2, hx + w + 2, bottom + 2)
    u = np.clip((X - hx) / w, -1, 1)
    end = np.minimum(Y - top, bottom - Y)
    ny = np.where(end < w, -np.sign(Y - (top + bottom) / 2) * (1 - np.clip(end / w, 0, 1)) * 0.8, 0)
    n = np.stack([u, ny, np.sqrt(np.clip(1 - u * u, 0, 1))], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True) + 1e-6
    inside = m.cover(np.abs(X - hx) - w + 0.5) * m.cover(-end - 0.5)
    metal = m.rgb(0xb9bcbc)
    col = metal * (0.10 + 0.30 * m.lambert(n))[..., None] + 0.8 * m.softbox(n)[..., None] * metal
    col = col + (0.7 * m.blinn(n, 80))[..., None]
    m.mix(cv.img[sl], col, inside)


# ---- module faceplates -------------------------------------------------------------------------

def module_plates(cv):
    # The plates sit in a shallow well of the chassis.
    s.recessed(cv, (180, 265, 2020, 960), lambda X, Y: m.sd_box(X, Y, 1100, 610, 909, 334, 6),
               m.rgb(0x0c0d0d), depth=3, rim=1.5)
    for c, x in enumerate(g.COLUMN_X):
        cx = g.image_x(x)
        left, right = g.image_x(x - g.COLUMN_HALF_WIDTH) + g.PLATE_GAP, g.image_x(x + g.COLUMN_HALF_WIDTH) - g.PLATE_GAP
        top, bottom = g.PLATE_TOP, g.PLATE_BOTTOM
        hw, hh, cy = (right - left) / 2, (bottom - top) / 2, (top + bottom) / 2
        light = c in g.LIGHT_COLUMNS
        albedo = plate_albedo(LIGHT_PLATE if light else DARK_PLATES[c], 100 + c, 0.035 if light else 0.012)
        s.raised(cv, (left - 6, top - 6, right + 10, bottom + 14),
                 lambda X, Y: m.sd_box(X, Y, cx, cy, hw, hh, 5), albedo, bevel=2.2, height=1.4,
                 shadow=(4.0, 3.5, 0.55), gloss=0.06 if light else 0.04, power=12, ao=0.3)
        gy = g.HEADER_GROOVE_Y
        cv.print_mask((left + 12, gy - 2, right - 12, gy + 3), lambda X, Y: np.abs(Y - gy) - 0.45,
                      0x000000, 0.4 if light else 0.6)
        cv.print_mask((left + 12, gy - 1, right - 12, gy + 4), lambda X, Y: np.abs(Y - gy - 1.2) - 0.45,
                      0xffffff, 0.3 if light else 0.07)
        for sx in (left + 11, right - 11):
            for sy in (top + 11, bottom - 11):
                s.screw(cv, sx, sy, r=5.2, angle=sx * 0.37 + sy * 0.11)
        power_switch(cv, c)
        power_lamp(cv, c)


def power_switch(cv, column):
    cx, cy = g.power_switch(column)
    hw, hh = 13.9, 19.0
    s.recessed(cv, (cx - hw - 4, cy - hh - 4, cx + hw + 6, cy + hh + 6),
               lambda X, Y: m.sd_box(X, Y, cx, cy, hw, hh, 2.5), m.rgb(0x0c0d0d), depth=2.5, rim=1.2)
    # The rocker is pressed at the top: the upper face tilts back, the lower one leans out.
    sl, X, Y = cv.region(cx - hw, cy - hh, cx + hw, cy + hh)
    t = (Y - cy) / (hh - 2.6)
    ny = np.where(t < 0.25, -0.35, 0.55)
    n = np.stack([np.zeros_like(ny), ny, np.ones_like(ny)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    col = m.rgb(0x2b2e2e) * s.shade_factor(n)[..., None] + 0.08 * m.softbox(n)[..., None]
    col = col + 0.12 * np.exp(-((t - 0.25) * (hh - 2.6) / 0.9) ** 2)[..., None]
    m.mix(cv.img[sl], col, m.cover(m.sd_box(X, Y, cx, cy, hw - 2.6, hh - 2.6, 1.8)))


def power_lamp(cv, column):
    cx, cy = g.power_lamp(column)
    s.raised(cv, (cx - 9, cy - 9, cx + 11, cy + 12), lambda X, Y: m.sd_circle(X, Y, cx, cy, 5.8),
             m.rgb(0x9a9c9a) * 0.6, bevel=1.5, height=1.0, shadow=(1.5, 1.5, 0.5), gloss=0.1, env=0.4)
    s.raised(cv, (cx - 6, cy - 6, cx + 6, cy + 6), lambda X, Y: m.sd_circle(X, Y, cx, cy, 3.9),
             m.rgb(0x2c3933), bevel=2.5, height=1.0, shadow=None, gloss=0.45, power=40)


def module_controls(cv):
    for name, _, x, y, radius, _ in g.KNOBS:
        light = is_light(x, y)
        controls.knob_scale(cv, x, y, radius, INK_DARK if light else INK_LIGHT, 0.8 if light else 0.6)
    for style, x, y, w, h, *_ in g.KEYS:
        controls.key_units(cv, x, y, w, h, style)
    for x, y, _ in g.LAMPS:
        controls.lamp_slot(cv, x, y)
    for x, y, w, h, kind, _ in g.NUMBER_WINDOWS:
        controls.window(cv, x, y, w, h, kind)
    # Filter screen and the reverb's four-digit display.
    fx, fy = 347.5, 492.0
    controls.glass(cv, (fx - 125, fy - 92, fx + 128, fy + 95),
                   lambda X, Y: m.sd_box(X, Y, fx, fy, 112, 78, 5), m.rgb(0x0e1513), (fx, fy, 112, 78), depth=3)
    dx, dy = 1551.0, 403.5
    controls.glass(cv, (dx - 120, dy - 45, dx + 122, dy + 47),
                   lambda X, Y: m.sd_box(X, Y, dx, dy, 106, 33, 4), m.rgb(0x150807), (dx, dy, 106, 33), depth=3)
    for cell in g.DIGIT_CELLS:
        displays.digit_cell(cv, cell, None)


# ---- top section -------------------------------------------------------------------------------

def top_section(cv):
    # Preset display: dark glass in a raised metal surround.
    s.raised(cv, (780, 90, 1422, 192), lambda X, Y: m.sd_box(X, Y, 1100, 139.5, 305, 38, 7),
             m.rgb(0x2c2f2f), bevel=3, height=1.0, shadow=(3, 3, 0.5), gloss=0.08, env=0.05)
    controls.glass(cv, (790, 100, 1412, 182), lambda X, Y: m.sd_box(X, Y, 1100, 139.5, 298, 31, 4),
                   m.rgb(0x0c1010), (1100, 139.5, 298, 31), depth=3)
    for _, rect in g.TOP_KEYS:
        controls.key(cv, *rect, "black")
    # Maker's badge: an engraved wordmark and a ring emblem.
    cx, cy = g.point(-5.2, 4.86)
    sl, X, Y = cv.region(cx - 230, cy - 40, cx + 230, cy + 40)
    ex = cx - 150
    r = np.hypot(X - ex, Y - cy)
    emblem = np.minimum(np.abs(r - 17) - 1.6, np.abs(r - 10) - 1.2)
    emblem = np.minimum(emblem, np.maximum(np.abs(X - ex) - 1.3, np.abs(Y - cy) - 17))
    m.mix(cv.img[sl], m.rgb(0xc9ccc4), m.cover(emblem) * 0.85)
    cv.print_text("VELMORA", 44.0, cx + 18, cy, m.rgb(0xd4d7cf), opacity=0.9, tracking=0.32)


# ---- patch bay and bottom section ----------------------------------------------------------------

CABLE_COLOURS = {
    0: 0xd9822b,  # Delay 1: orange
    1: 0xd8b33a,  # Delay 2: amber yellow
    2: 0x3f8fb5,  # Reverb: blue
    3: 0x4f9a52,  # Filter: green
    4: 0xb23a30,  # Distortion: red
    5: 0x8461ad,  # Doubling: violet
    6: 0xd9d6cb,  # Input: white
}


def patch_bay(cv):
    top, bottom = g.PATCHBAY_SECTION
    cy, hh = (top + bottom) / 2, (bottom - top) / 2
    floor = plate_albedo(BAY, 21, 0.006)
    s.recessed(cv, (180, top - 12, 2020, bottom + 12), lambda X, Y: m.sd_box(X, Y, 1100, cy, 903, hh, 8), floor,
               depth=4, rim=2.0, inner_shadow=0.6)
    for port in range(8):
        jx = g.jack_x(port)
        if port != 7:
            controls.jack(cv, jx, g.OUTPUT_ROW_Y, ring=m.rgb(CABLE_COLOURS[port]) * 0.8)
        if port != 6:
            controls.jack(cv, jx, g.INPUT_ROW_Y)
    controls.key(cv, *g.CLEAR_KEY, "black")


def bottom_section(cv):
    # Meter bezel: two sunken rails holding the LED rows.
    for row_top in g.METER_ROWS:
        left, right = g.meter_segment_left(0) - 5, g.meter_segment_left(22) + 17
        s.recessed(cv, (left - 6, row_top - 8, right + 8, row_top + 20),
                   lambda X, Y: m.sd_box(X, Y, (left + right) / 2, row_top + 5.5, (right - left) / 2, 9.5, 3),
                   m.rgb(0x070808), depth=2, rim=1.0)
    displays.meters(cv, lit=False)
    # Ventilation slots between the meters and the output knobs.
    for i in range(36):
        sx = 742.0 + i * 16.0
        s.recessed(cv, (sx - 7, 1318, sx + 8, 1410), lambda X, Y: m.sd_box(X, Y, sx, 1363, 3.2, 40, 3.2),
                   m.rgb(0x030404), depth=3, rim=1.0, inner_shadow=0.5)


def printed_legends(cv, layout):
    """The printing every photograph shows: patch bay, meters, header and key legends.

    Set in the editor's light legend colour, so they match the legends it prints beside them
    (the patch bay's DISTORTION label among them).
    """
    for e in layout:
        if not e.get("name", "").startswith("print:") or e["name"] == "print:preset sample":
            continue
        x, y, size, text = e["x"], e["y"], e["size"], e["text"]
        cx, cy = g.point(x, y)
        jack_label = text in ("OUT", "IN") and -3.5 < y < -2.1
        spaced = text in ("MODULAR FX RACK", "PATCHBAY", "PRESETS") or e["name"] == "print:version"
        tracking = 0.18 if spaced else 0.0
        cv.print_text(text, g.px(size) * 1.16, cx, cy, m.rgb(LEGEND), opacity=0.6 if jack_label else 0.95,
                      tracking=tracking)


def finish(cv):
    """Camera falloff and sensor grain over the whole frame."""
    h, w = cv.img.shape[:2]
    Y, X = np.mgrid[0:h, 0:w].astype(np.float32)
    r2 = ((X - 1020) / 1500.0) ** 2 + ((Y - 620) / 1100.0) ** 2
    key = 1.0 + 0.05 * (1.0 - X / 1100.0) * 0.5 + 0.05 * (1.0 - Y / 740.0)
    cv.img *= ((1.04 - 0.16 * r2) * key)[..., None]
    cv.img *= m.grain((h, w), 7, 0.006)[..., None]


def build(cv, layout):
    chassis(cv)
    module_plates(cv)
    module_controls(cv)
    top_section(cv)
    presetkeys.draw(cv)
    patch_bay(cv)
    bottom_section(cv)
    printed_legends(cv, layout)
    finish(cv)
