"""Patch cables: one transparent overlay per possible connection, plugs and shadow included.

A cable leaves the back of each plug towards the camera, drops under its own weight and hangs in a
loose loop between the two jacks. It is modelled as a swept tube (a sphere moved along the curve,
keeping the nearest surface) so its shading comes from real normals; its shadow is the same sweep
pushed along the light by the cable's distance from the panel, softened.
"""

import numpy as np

import geometry as g
import material as m

SS = 2                 # supersampling of the overlay
RADIUS = 5.4           # cable radius, pixels
PLUG_SHELL, PLUG_BOOT = 16.5, 11.0
LOWEST = 1221.0        # the loops stay inside the patch-bay box, shadows included
COLOURS = {
    0: 0xd9822b,  # Delay 1: orange
    1: 0xd6b23c,  # Delay 2: yellow
    2: 0x3f8fb5,  # Reverb: blue
    3: 0x4f9a52,  # Filter: green
    4: 0xb5352c,  # Distortion: red
    5: 0x8461ad,  # Doubling: violet
    6: 0xd7d4c9,  # Input: white
}


def _bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return (u ** 3)[:, None] * p0 + (3 * u * u * t)[:, None] * p1 + (3 * u * t * t)[:, None] * p2 + (t ** 3)[:, None] * p3


def cable_path(source, dest):
    """Centre-line points of the cable from output jack `source` to input jack `dest`."""
    x0, y0 = g.jack_x(source), g.OUTPUT_ROW_Y
    x1, y1 = g.jack_x(dest), g.INPUT_ROW_Y
    span = abs(x1 - x0)
    jitter = ((source * 7 + dest * 3) % 5 - 2) * 2.5
    lowest = min(LOWEST, y1 + 18.0 + 0.026 * span + jitter)
    p0, p3 = np.array([x0, y0]), np.array([x1, y1])
    lean = 0.10 * (x1 - x0)
    t = np.linspace(0, 1, 400)
    lo, hi = 0.0, 4.0
    for _ in range(30):
        c = (lo + hi) / 2
        p1 = np.array([x0 + lean, y0 + c * (lowest - y0)])
        p2 = np.array([x1 - lean, y1 + c * (lowest - y1)])
        if _bezier(p0, p1, p2, p3, t)[:, 1].max() > lowest:
            hi = c
        else:
            lo = c
    length = np.sum(np.hypot(*np.diff(_bezier(p0, p1, p2, p3, t), axis=0).T))
    t = np.linspace(0, 1, max(50, int(length * SS * 1.2)))
    pts = _bezier(p0, p1, p2, p3, t)
    # Height above the panel: high where the cable leaves the plugs, low along the hanging loop.
    z = 8.0 + 22.0 * (np.exp(-t / 0.06) + np.exp(-(1 - t) / 0.06))
    return pts, z


def _disc(r):
    k = int(np.ceil(r)) + 1
    yy, xx = np.mgrid[-k:k + 1, -k:k + 1].astype(np.float32)
    d2 = xx * xx + yy * yy
    cap = np.where(d2 <= r * r, np.sqrt(np.maximum(r * r - d2, 0)), -1e9).astype(np.float32)
    return k, cap


class Overlay:
    """A supersampled RGBA layer over the part of the patch-bay band one cable can reach."""

    def __init__(self, x_min, x_max):
        self.ox = max(0, int(x_min))
        self.width = min(g.WIDTH, int(np.ceil(x_max))) - self.ox
        self.h, self.w = g.CABLE_HEIGHT * SS, self.width * SS
        self.colour = np.zeros((self.h, self.w, 3), np.float32)
        self.alpha = np.zeros((self.h, self.w), np.float32)
        self.shadow = np.zeros((g.CABLE_HEIGHT, self.width), np.float32)

    def to_local(self, x, y):
        return (x - self.ox) * SS, (y - g.CABLE_TOP) * SS

    def paint(self, sl, col, cov):
        m.mix(self.colour[sl], col, cov)
        self.alpha[sl] = self.alpha[sl] * (1 - cov) + cov

    def sweep(self, pts, z, radius, bbox):
        """Height map of a sphere of `radius` swept along pts (image coordinates) with heights z."""
        x0, y0, x1, y1 = bbox
        zb = np.full((y1 - y0, x1 - x0), -1e9, np.float32)
        r = radius * SS
        k = int(np.ceil(r)) + 1
        yy, xx = np.mgrid[-k:k + 1, -k:k + 1].astype(np.float32)
        lx, ly = self.to_local(pts[:, 0], pts[:, 1])
        for cx, cy, pz in zip(lx, ly, z):
            ix, iy = int(round(cx)), int(round(cy))
            d2 = (xx - (cx - ix)) ** 2 + (yy - (cy - iy)) ** 2
            cap = np.where(d2 <= r * r, np.sqrt(np.maximum(r * r - d2, 0)) + pz * SS, -1e9)
            sl = (slice(iy - y0 - k, iy - y0 + k + 1), slice(ix - x0 - k, ix - x0 + k + 1))
            np.maximum(zb[sl], cap, out=zb[sl])
        return zb

    def cast(self, pts, z, radius):
        """Adds the shadow footprint of a swept sphere, displaced along the light by its height."""
        k, cap = _disc(radius)
        disc = (cap > -1).astype(np.float32)
        for (px_, py_), pz in zip(pts[::SS], z[::SS]):
            ix = int(round(px_ + pz * 0.28 - self.ox))
            iy = int(round(py_ - g.CABLE_TOP + pz * 0.42))
            sl = (slice(iy - k, iy + k + 1), slice(ix - k, ix + k + 1))
            np.maximum(self.shadow[sl], disc, out=self.shadow[sl])

    def rgba(self):
        """Full-width straight-alpha RGBA bytes with the soft shadow underneath."""
        h, w = g.CABLE_HEIGHT, self.width
        a = m.downsample(self.alpha, SS)
        premul = m.downsample(self.colour * self.alpha[..., None], SS)
        shadow = 0.55 * np.clip(m.blur(self.shadow, 3.2), 0, 1)
        out_a = a + shadow * (1 - a)
        out_c = premul / np.maximum(out_a, 1e-6)[..., None]
        out = np.zeros((h, g.WIDTH, 4), np.uint8)
        part = np.concatenate([out_c, out_a[..., None]], -1)
        out[:, self.ox:self.ox + w] = (np.clip(part, 0, 1) * 255 + 0.5).astype(np.uint8)
        return out


def _shade_rubber(n, base, gloss=0.45):
    lam = m.lambert(n)
    col = base * (0.28 + 0.85 * lam)[..., None]
    col = col + (gloss * m.blinn(n, 36) + 0.10 * m.softbox(n))[..., None]
    return col


def _normals(zb):
    gy, gx = np.gradient(np.where(zb > -1e8, zb, 0))
    n = np.stack([-gx, -gy, np.ones_like(zb)], -1)
    return n / np.linalg.norm(n, axis=-1, keepdims=True)


def plug(ov, cx, cy, colour):
    """A jack plug seen from behind: knurled chrome shell with the coloured boot in it."""
    lx, ly = ov.to_local(cx, cy)
    R = PLUG_SHELL * SS
    x0, y0, x1, y1 = int(lx - R - 4), int(ly - R - 4), int(lx + R + 5), int(ly + R + 5)
    X, Y = m.grid(x0, y0, x1, y1)
    dx, dy = X - lx, Y - ly
    r = np.hypot(dx, dy) / SS
    th = np.arctan2(dy, dx)
    shell = np.sqrt(np.clip(1 - (r / PLUG_SHELL) ** 2, 0, 1)) * 6 + 10
    boot = 16 + np.sqrt(np.clip(1 - (r / PLUG_BOOT) ** 2, 0, 1)) * 7
    hgt = m.blur(np.where(r < PLUG_BOOT, boot, shell), 1.2) * SS
    n = _normals(hgt)
    knurl = np.sin(th * 44) * ((r > PLUG_BOOT + 1.5) & (r < PLUG_SHELL - 0.8))
    n[..., 0] += -np.sin(th) * knurl * 0.35
    n[..., 1] += np.cos(th) * knurl * 0.35
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    metal = m.rgb(0xb8bbbb)
    chrome = metal * (0.08 + 0.25 * m.lambert(n))[..., None] + metal * (0.9 * m.softbox(n))[..., None]
    rubber = _shade_rubber(n, m.rgb(colour) * 0.8, gloss=0.3)
    col = np.where((r < PLUG_BOOT)[..., None], rubber, chrome)
    ov.paint((slice(y0, y1), slice(x0, x1)), col, m.cover(r * SS - R, soft=SS))


def render(source, dest):
    """RGBA bytes (CABLE_HEIGHT x WIDTH) of one cable with its plugs and shadow."""
    pts, z = cable_path(source, dest)
    ends = ((g.jack_x(source), g.OUTPUT_ROW_Y), (g.jack_x(dest), g.INPUT_ROW_Y))
    ov = Overlay(pts[:, 0].min() - 30, pts[:, 0].max() + 40)
    colour = COLOURS[source]
    for ex, ey in ends:
        ov.cast(np.array([[ex, ey]]), np.array([18.0]), PLUG_SHELL)
    ov.cast(pts, z, RADIUS)
    for ex, ey in ends:
        plug(ov, ex, ey, colour)
    lx, ly = ov.to_local(pts[:, 0], pts[:, 1])
    pad = int(RADIUS * SS) + 4
    bbox = (int(lx.min()) - pad, int(ly.min()) - pad, int(lx.max()) + pad, int(ly.max()) + pad)
    zb = ov.sweep(pts, z, RADIUS, bbox)
    # Shade only the pixels the tube covers; outside it the panel is far below, so the rim is steep.
    iy, ix = np.nonzero(zb > -1e8)
    zf = np.where(zb > -1e8, zb, 0.0)
    h, w = zb.shape
    gx = (zf[iy, np.minimum(ix + 1, w - 1)] - zf[iy, np.maximum(ix - 1, 0)]) / 2
    gy = (zf[np.minimum(iy + 1, h - 1), ix] - zf[np.maximum(iy - 1, 0), ix]) / 2
    n = np.stack([-gx, -gy, np.ones_like(gx)], -1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    gy_, gx_ = iy + bbox[1], ix + bbox[0]
    ov.colour[gy_, gx_] = _shade_rubber(n, m.rgb(colour))
    ov.alpha[gy_, gx_] = 1.0
    return ov.rgba()
