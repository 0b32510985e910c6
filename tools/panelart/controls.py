"""Fixed hardware on the faceplates: push keys, number windows, knob scales, lamp slots, jacks."""

import numpy as np

import geometry as g
import material as m
import surfaces as s

KEY_CAPS = {
    "light": (0xcdcec6, 0.10),
    "cream": (0xdcd0b0, 0.10),
    "dark": (0x2b2e2e, 0.07),
    "darkstep": (0x2b2e2e, 0.07),
    "black": (0x202222, 0.07),
}


def key(cv, left, top, right, bottom, style):
    """A push key filling the given hit rectangle: a dark well with the cap standing in it."""
    colour, gloss = KEY_CAPS[style]
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hw, hh = (right - left) / 2, (bottom - top) / 2
    pad = 10
    bbox = (left - pad, top - pad, right + pad, bottom + pad)
    s.recessed(cv, bbox, lambda X, Y: m.sd_box(X, Y, cx, cy, hw - 0.4, hh - 0.4, 4.0), m.rgb(0x151716),
               depth=1.5, rim=0.7, inner_shadow=0.4)
    base = m.rgb(colour)

    def cap_albedo(X, Y):
        # Slightly concave cap: a soft gradient from the lit top edge to the bottom.
        t = (Y - (cy - hh)) / (2 * hh)
        return base * (1.04 - 0.10 * t)[..., None]

    s.raised(cv, bbox, lambda X, Y: m.sd_box(X, Y, cx, cy, hw - 1.9, hh - 1.9, 3.0), cap_albedo, bevel=3.2,
             height=0.9, shadow=(1.8, 1.8, 0.5), gloss=gloss, power=10)


def key_units(cv, x, y, w, h, style):
    cx, cy = g.point(x, y)
    hw, hh = g.px(w) / 2, g.px(h) / 2
    key(cv, cx - hw, cy - hh, cx + hw, cy + hh, style)


def window(cv, x, y, w, h, kind):
    """A sunken number window: a pale reflective display or a dark glass one."""
    cx, cy = g.point(x, y)
    hw, hh = g.px(w) / 2, g.px(h) / 2
    bbox = (cx - hw - 6, cy - hh - 6, cx + hw + 8, cy + hh + 8)
    if kind == "light":
        base = m.rgb(0xaeb5a6)

        def floor(X, Y):
            t = (Y - (cy - hh)) / (2 * hh)
            return base * (0.97 + 0.06 * t)[..., None]

        s.recessed(cv, bbox, lambda X, Y: m.sd_box(X, Y, cx, cy, hw, hh, 3.0), floor, depth=2.2, rim=1.2,
                   inner_shadow=0.35)
    else:
        glass(cv, bbox, lambda X, Y: m.sd_box(X, Y, cx, cy, hw, hh, 3.0), m.rgb(0x0d1112), (cx, cy, hw, hh))


def glass(cv, bbox, sd_fn, tint, extent, depth=2.2):
    """Dark display glass: sunk into the plate, with a faint reflection of the softbox across it."""
    cx, cy, hw, hh = extent

    def floor(X, Y):
        u = (X - cx) / max(hw, 1.0)
        v = (Y - cy) / max(hh, 1.0)
        refl = 0.035 * np.clip(1.0 - np.abs(u * 0.6 + v * 0.8 + 0.3), 0, 1) ** 2
        return tint + (refl + 0.012 * (1 - v))[..., None]

    s.recessed(cv, bbox, sd_fn, floor, depth=depth, rim=1.3, rim_colour=m.rgb(0x2a2d2d), inner_shadow=0.5)


def knob_scale(cv, x, y, radius, ink, opacity):
    """Printed scale round a knob: eleven ticks over 300 degrees, longer at the ends and centre."""
    cx, cy = g.point(x, y)
    r = g.px(radius)
    big = r > 45
    r1, r2, r3 = r + (4.0 if big else 2.6), r + (9.5 if big else 6.2), r + (13.0 if big else 7.8)
    width = 1.1 if big else 0.85
    sl, X, Y = cv.region(cx - r3 - 3, cy - r3 - 3, cx + r3 + 3, cy + r3 + 3)
    dx, dy = X - cx, Y - cy
    sd = np.full(X.shape, 1e9, np.float32)
    for k in range(11):
        a = np.radians(-150 + 30 * k)
        ux, uy = np.sin(a), -np.cos(a)
        outer = r3 if k in (0, 5, 10) else r2
        t = np.clip(dx * ux + dy * uy, r1, outer)
        sd = np.minimum(sd, np.hypot(dx - t * ux, dy - t * uy) - width)
    m.mix(cv.img[sl], m.rgb(ink), m.cover(sd) * opacity)


def lamp_slot(cv, x, y):
    """The unlit selection lamp: a small amber lens set into the plate above its key."""
    cx, cy = g.point(x, y)
    s.recessed(cv, (cx - 10, cy - 5, cx + 10, cy + 5), lambda X, Y: m.sd_box(X, Y, cx, cy, 6.0, 1.9, 1.0),
               m.rgb(0x3a2a20), depth=0.8, rim=0.6, inner_shadow=0.35)
    sl, X, Y = cv.region(cx - 7, cy - 2, cx + 7, cy + 2)
    m.mix(cv.img[sl], m.rgb(0x6a5140), m.cover(m.sd_box(X, Y, cx, cy - 0.6, 4.5, 0.4, 0.4)) * 0.45)


def jack(cv, cx, cy, ring=None):
    """A panel-mount jack: chrome hex nut round a threaded bushing and the dark socket."""
    if ring is not None:
        sl, X, Y = cv.region(cx - 24, cy - 24, cx + 24, cy + 24)
        rr = np.hypot(X - cx, Y - cy)
        m.mix(cv.img[sl], ring, m.cover(np.abs(rr - 20.5) - 1.6) * 0.85)
    nut = 13.5

    def hexagon(X, Y):
        dx, dy = np.abs(X - cx), np.abs(Y - cy)
        return np.maximum(dx * 0.866 + dy * 0.5, dy) - nut

    s.raised(cv, (cx - 22, cy - 22, cx + 24, cy + 26), hexagon, m.rgb(0x9ea2a2) * 0.5, bevel=3.5,
             height=1.0, shadow=(3.0, 2.5, 0.6), gloss=0.2, env=0.55)
    s.raised(cv, (cx - 12, cy - 12, cx + 12, cy + 12), lambda X, Y: m.sd_circle(X, Y, cx, cy, 9.2),
             m.rgb(0xa8abab) * 0.45, bevel=2.2, height=1.3, shadow=(1.2, 1.2, 0.4), gloss=0.3, env=0.6)
    sl, X, Y = cv.region(cx - 9, cy - 9, cx + 9, cy + 9)
    rr = np.hypot(X - cx, Y - cy)
    thread = 0.5 + 0.5 * np.sin(rr * 3.2)
    col = m.rgb(0x303232) * (0.6 + 0.5 * thread)[..., None]
    m.mix(cv.img[sl], col, m.cover(rr - 7.2))
    hole = m.cover(rr - 5.4)
    m.mix(cv.img[sl], m.rgb(0x030303), hole)
    m.mix(cv.img[sl], m.rgb(0x6a6c6c), m.cover(np.abs(rr - 4.2) - 0.4) * 0.35 * (Y > cy))
