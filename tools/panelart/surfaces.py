"""Parts of the panel built from a distance field: raised pieces, recesses, printing, screws."""

import numpy as np

import material as m


class Canvas:
    """The panel image being built, with access to clipped pixel regions."""

    def __init__(self, img, typeface, top=0):
        self.img = img
        self.typeface = typeface
        self.top = top  # image row of the first row of `img`, for bands of the panel

    def region(self, x0, y0, x1, y1):
        """Slices of `img` for the image-pixel box, clipped, with the pixel-centre coordinates."""
        h, w = self.img.shape[:2]
        x0, y0 = max(0, int(np.floor(x0))), max(self.top, int(np.floor(y0)))
        x1, y1 = min(w, int(np.ceil(x1))), min(self.top + h, int(np.ceil(y1)))
        X, Y = m.grid(x0, y0, max(x0, x1), max(y0, y1))
        return (slice(y0 - self.top, max(y0, y1) - self.top), slice(x0, max(x0, x1))), X, Y

    def print_text(self, text, height, cx, cy, colour, opacity=0.92, tracking=0.0):
        mask, left, top = self.typeface.mask(text, height, cx, cy, tracking)
        h, w = mask.shape
        sl, _, _ = self.region(left, top, left + w, top + h)
        y0, x0 = sl[0].start + self.top - top, sl[1].start - left
        part = mask[y0:y0 + sl[0].stop - sl[0].start, x0:x0 + sl[1].stop - sl[1].start]
        m.mix(self.img[sl], m.rgb(colour) if isinstance(colour, int) else colour, part * opacity)

    def print_mask(self, bbox, sd_fn, colour, opacity=0.92):
        sl, X, Y = self.region(*bbox)
        m.mix(self.img[sl], m.rgb(colour) if isinstance(colour, int) else colour, m.cover(sd_fn(X, Y)) * opacity)


def shade_factor(n, ambient=0.45, diffuse=0.75):
    flat = ambient + diffuse * m.LIGHT[2]
    return (ambient + diffuse * m.lambert(n)) / flat


def raised(cv, bbox, sd_fn, albedo, bevel=2.0, height=1.0, shadow=(3.0, 3.0, 0.45), gloss=0.12, power=24.0,
           env=0.0, dome=0.0, ao=0.0):
    """A piece standing proud of the surface: rounded edge, lit from the key light, casting a soft shadow.

    `albedo` is an RGB colour or a function (X, Y) -> RGB image. `dome` bulges the top face.
    """
    sl, X, Y = cv.region(*bbox)
    sd = sd_fn(X, Y)
    inside = m.cover(sd)
    dst = cv.img[sl]
    if ao:
        m.multiply(dst, 1.0 - ao * m.blur(m.cover(sd - 1.5), 1.6) * (1 - inside))
    if shadow:
        off, sigma, strength = shadow
        m.multiply(dst, m.soft_shadow(inside, off, sigma, strength))
    t = np.clip(-sd / bevel, 0.0, 1.0)
    hgt = height * bevel * (1.0 - (1.0 - t) ** 2)
    if dome:
        hgt = hgt + dome * np.clip(-sd, 0, None) ** 0.5
    n = m.normals_from_height(hgt)
    base = albedo(X, Y) if callable(albedo) else albedo
    col = base * shade_factor(n)[..., None]
    if gloss:
        col = col + gloss * m.blinn(n, power)[..., None]
    if env:
        col = col + env * m.softbox(n)[..., None]
    m.mix(dst, col, inside)
    return sl, sd, n


def recessed(cv, bbox, sd_fn, floor, depth=3.0, rim=1.6, rim_colour=None, inner_shadow=0.55):
    """A window or well sunk into the surface: its top-left wall throws a shadow onto the floor."""
    sl, X, Y = cv.region(*bbox)
    sd = sd_fn(X, Y)
    inside = m.cover(sd)
    base = floor(X, Y) if callable(floor) else floor
    outside = 1.0 - m.cover(sd + 0.3)
    cast = m.blur(m.shift(outside, depth * m.SHADOW_DIR[0], depth * m.SHADOW_DIR[1], fill=1.0), depth * 0.7)
    col = base * (1.0 - inner_shadow * np.clip(cast, 0, 1))[..., None]
    # The wall: lit where it faces the light (lower-right walls), dark at the top-left.
    wall = np.clip(1.0 + sd / rim, 0.0, 1.0) * inside
    gy, gx = np.gradient(sd)
    facing = -(gx * m.LIGHT[0] + gy * m.LIGHT[1])
    wall_col = (rim_colour if rim_colour is not None else base * 0.8)
    lit = np.clip(0.5 - 1.4 * facing, 0.1, 1.6)[..., None]
    col = col * (1 - wall[..., None]) + wall_col * lit * wall[..., None]
    m.mix(cv.img[sl], col, inside)
    return sl, sd


def screw(cv, cx, cy, r=6.5, angle=0.3, kind="hex"):
    """A countersunk stainless screw head."""
    bbox = (cx - r - 8, cy - r - 8, cx + r + 10, cy + r + 12)
    recessed(cv, bbox, lambda X, Y: m.sd_circle(X, Y, cx, cy, r + 1.2), m.rgb(0x151716), depth=1.5, rim=1.0,
             inner_shadow=0.4)
    sl, X, Y = cv.region(*bbox)
    dx, dy = X - cx, Y - cy
    rr = np.hypot(dx, dy) / r
    inside = m.cover(np.hypot(dx, dy) - r)
    hgt = 2.2 * np.sqrt(np.clip(1 - rr ** 2, 0, 1)) * r * 0.35
    c, s = np.cos(angle), np.sin(angle)
    u, v = dx * c + dy * s, -dx * s + dy * c
    if kind == "hex":
        k = np.maximum(np.abs(u) * 0.866 + np.abs(v) * 0.5, np.abs(v)) - r * 0.36
    else:
        k = np.minimum(np.maximum(np.abs(u) - r * 0.6, np.abs(v) - r * 0.13),
                       np.maximum(np.abs(v) - r * 0.6, np.abs(u) - r * 0.13))
    socket = m.cover(k)
    hgt = hgt - 1.6 * socket
    n = m.normals_from_height(hgt)
    metal = np.array([0.56, 0.57, 0.56], dtype=np.float32)
    col = metal * (0.25 + 0.6 * m.lambert(n))[..., None] + 0.55 * m.softbox(n)[..., None] * metal
    col = col * (1 - 0.75 * socket)[..., None]
    m.mix(cv.img[sl], col, inside)
