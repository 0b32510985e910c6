"""Things that light up: lamps, the reverb time digits, the level meters and the filter screen."""

import numpy as np

import geometry as g
import material as m

LAMP = m.rgb(0xe7a477)
LED_RED = m.rgb(0xff3b1f)
SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc",
    5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def _clip_box(cv, box):
    left, top, w, h = box
    sl, X, Y = cv.region(left, top, left + w, top + h)
    return sl, X, Y


def selection_lamp(cv, x, y):
    """A lit selection lamp, its glow kept inside the box the editor restores around it."""
    sl, X, Y = _clip_box(cv, g.lamp_erase_box(x, y))
    cx, cy = g.point(x, y)
    bar = m.sd_box(X, Y, cx, cy, 4.74138, 1.13793, 0.5)
    dst = cv.img[sl]
    glow = np.exp(-np.maximum(bar, 0) ** 2 / 5.0) * (bar > 0)
    dst += m.rgb(0xff8a3c) * (0.5 * glow)[..., None]
    m.mix(dst, LAMP, m.cover(bar))
    core = m.cover(m.sd_box(X, Y, cx, cy - 0.2, 3.6, 0.35, 0.3))
    m.mix(dst, m.rgb(0xffe2c4), core * 0.55)


def power_lamp_lit(cv, column):
    """A lit power lamp; all of its light stays within the circle the editor covers when it is off."""
    cx, cy = g.power_lamp(column)
    sl, X, Y = cv.region(cx - 6, cy - 6, cx + 6, cy + 6)
    r = np.hypot(X - cx, Y - cy)
    dst = cv.img[sl]
    dst += m.rgb(0x46ff6a) * (0.12 * np.clip((4.7 - r) / 0.8, 0, 1) * (r > 3.6))[..., None]
    m.mix(dst, m.rgb(0x3ee35e), m.cover(r - 3.9))
    m.mix(dst, m.rgb(0xc8ffd2), m.cover(r - 2.0) * 0.75)
    m.mix(dst, m.rgb(0xffffff), m.cover(np.hypot(X - cx + 1.2, Y - cy + 1.3) - 0.8) * 0.8)


def _segment_sd(X, Y, cx, cy, which, slant=0.1):
    """Distance to one bar of a seven-segment cell centred on (cx, cy)."""
    W, H, T, gap = 19.0, 42.0, 4.6, 0.9
    u = X - cx + slant * (Y - cy)
    v = Y - cy
    if which in "adg":
        sy = {"a": -H / 2, "g": 0.0, "d": H / 2}[which]
        du, dv = np.abs(u), np.abs(v - sy)
        return np.maximum(dv - T / 2, du + dv - (W / 2 - gap))
    sx = W / 2 if which in "bc" else -W / 2
    sy = -H / 4 if which in "bf" else H / 4
    du, dv = np.abs(u - sx), np.abs(v - sy)
    return np.maximum(du - T / 2, du + dv - (H / 4 - gap))


def digit_cell(cv, cell, digit):
    """One cell of the reverb time display: unlit bars faintly visible, the digit's bars glowing."""
    left, top, w, h = cell
    sl, X, Y = cv.region(left, top, left + w, top + h)
    cx, cy = left + w / 2, top + h / 2
    dst = cv.img[sl]
    lit = np.zeros(X.shape, np.float32)
    for seg in "abcdefg":
        cov = m.cover(_segment_sd(X, Y, cx, cy, seg))
        if digit is not None and seg in SEGMENTS[digit]:
            lit = np.maximum(lit, cov)
        else:
            m.mix(dst, m.rgb(0x2c100c), cov * 0.85)
    if digit is None:
        return
    halo = m.blur(lit, 2.2)
    dst += LED_RED * (0.55 * halo)[..., None]
    m.mix(dst, LED_RED * 1.05, lit)
    hot = np.clip((m.blur(lit, 1.0) - 0.75) * 3, 0, 1)
    m.mix(dst, m.rgb(0xffb59a), hot * 0.55)


METER_COLOURS = [m.rgb(0x4fe35f)] * 16 + [m.rgb(0xf2cf3a)] * 4 + [m.rgb(0xff4231)] * 3


def meter_segment(cv, k, row_top, lit):
    left = g.meter_segment_left(k)
    sl, X, Y = cv.region(left, row_top, left + 12, row_top + 11)
    colour = METER_COLOURS[k]
    lens = m.sd_box(X, Y, left + 6, row_top + 5.5, 5.0, 4.4, 1.2)
    dst = cv.img[sl]
    if not lit:
        m.mix(dst, colour * 0.16 + 0.02, m.cover(lens))
        m.mix(dst, colour * 0.28 + 0.05, m.cover(m.sd_box(X, Y, left + 5.4, row_top + 3.6, 3.0, 1.2, 1.0)) * 0.5)
        return
    dst += colour * (0.35 * np.exp(-np.maximum(lens, 0) ** 2 / 2.0) * (lens > 0))[..., None]
    m.mix(dst, colour, m.cover(lens))
    m.mix(dst, 0.55 + 0.45 * colour, m.cover(m.sd_box(X, Y, left + 6, row_top + 5.2, 3.2, 2.4, 1.2)) * 0.6)


def meters(cv, lit):
    for row_top in g.METER_ROWS:
        for k in range(g.METER_SEGMENTS):
            meter_segment(cv, k, row_top, lit)


# ---- filter screen -----------------------------------------------------------------------------

def _biquads(freq, res, low, sample_rate=48000.0):
    w = 2 * np.pi * min(0.45 * sample_rate, freq) / sample_rate
    out = []
    for stage in range(4):
        q = 0.7071067811865476 * 5.65685424949238 ** (res / 100.0) if stage == 0 else 0.7071067811865476
        alpha = np.sin(w) / (2 * q)
        c = np.cos(w)
        b0 = (1 - c) / 2 if low else (1 + c) / 2
        b1 = (1 - c) if low else -(1 + c)
        a0 = 1 + alpha
        out.append((b0 / a0, b1 / a0, b0 / a0, -2 * c / a0, (1 - alpha) / a0))
    return out


def filter_response_points(hp, lp, hp_res, lp_res, hp_slope, lp_slope):
    """The screen's curve as image points, as the editor computes it."""
    hp = min(max(hp, 20.0), 17850.0)
    lp = max(min(lp, 20000.0), 1.12 * hp)
    stages = (1, 2, 4)
    sets = _biquads(hp, hp_res, False)[:stages[hp_slope]] + _biquads(lp, lp_res, True)[:stages[lp_slope]]
    i = np.arange(161)
    f = 20.0 * 1000.0 ** (i / 160.0)
    z1 = np.exp(-1j * 2 * np.pi * f / 48000.0)
    h = np.ones_like(z1)
    for b0, b1, b2, a1, a2 in sets:
        h *= (b0 + b1 * z1 + b2 * z1 * z1) / (1 + a1 * z1 + a2 * z1 * z1)
    level = 20 * np.log10(np.maximum(np.abs(h), 1e-6))
    py = np.clip(1.98 + 0.024 * level, 1.5, 2.5)
    px = g.SCREEN_X0 + g.SCREEN_SPAN * i / 160.0
    return np.array([g.image_x(v) for v in px]), np.array([g.image_y(v) for v in py])


def _polyline_sd(X, Y, xs, ys):
    sd = np.full(X.shape, 1e9, np.float32)
    for x0, y0, x1, y1 in zip(xs[:-1], ys[:-1], xs[1:], ys[1:]):
        dx, dy = x1 - x0, y1 - y0
        t = np.clip(((X - x0) * dx + (Y - y0) * dy) / max(dx * dx + dy * dy, 1e-9), 0, 1)
        sd = np.minimum(sd, np.hypot(X - x0 - t * dx, Y - y0 - t * dy))
    return sd


def filter_screen(cv, hp, lp, hp_res, lp_res, hp_slope, lp_slope):
    """Grid, response curve and handles, drawn as the editor draws them on the blank screen."""
    left, top, w, h = g.FILTER_SCREEN_BOX
    sl, X, Y = cv.region(left, top, left + w, top + h)
    dst = cv.img[sl]
    x0, x1 = g.image_x(g.SCREEN_X0), g.image_x(g.SCREEN_X0 + g.SCREEN_SPAN)
    for gy in g.SCREEN_GRID_Y:
        yy = g.image_y(gy)
        line = np.clip(0.5 + 0.25 - np.abs(Y - yy), 0, 1) * m.cover(np.maximum(x0 - X, X - x1))
        m.mix(dst, m.rgb(0x69665b), line * (0x80 / 255.0))
    xs, ys = filter_response_points(hp, lp, hp_res, lp_res, hp_slope, lp_slope)
    m.mix(dst, m.rgb(0xed9b61), m.cover(_polyline_sd(X, Y, xs, ys) - 1.5))
    for freq, res, colour in ((hp, hp_res, 0xe08b6d), (lp, lp_res, 0x9fc8d6)):
        hx = g.image_x(np.float32(g.SCREEN_X0) + np.float32(g.SCREEN_SPAN) * np.float32(np.log(freq / 20.0)) / np.float32(6.9077554))
        hy = g.image_y(np.float32(1.835) + np.float32(0.002) * np.float32(res))
        m.mix(dst, m.rgb(colour), m.cover(m.sd_circle(X, Y, hx, hy, 5.8)))


def preset_text(cv, text):
    left, top, w, h = g.PRESET_TEXT_BOX
    cv.print_text(text, g.PRESET_TEXT_HEIGHT, left + w / 2, top + h / 2, 0xdfdfd1, opacity=1.0)
