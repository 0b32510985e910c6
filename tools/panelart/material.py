"""Shapes, surfaces and light.

Everything is float32 RGB in 0..1. Pixel (row i, column j) covers [j, j+1) x [i, i+1) in image
coordinates, so its centre is (j + 0.5, i + 0.5). One key light sits above and to the left of the
rack (a large softbox), so highlights face up-left and shadows fall down and slightly right.
"""

import numpy as np

LIGHT = np.array([-0.30, -0.62, 0.72], dtype=np.float32)
LIGHT /= np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0.0, 0.0, 1.0], dtype=np.float32)
HALF /= np.linalg.norm(HALF)
SHADOW_DIR = np.array([0.32, 0.95], dtype=np.float32)  # direction shadows are cast, image space


def rgb(hex_value):
    return np.array([(hex_value >> 16) & 255, (hex_value >> 8) & 255, hex_value & 255], dtype=np.float32) / 255.0


def grid(x0, y0, x1, y1):
    """Pixel-centre coordinates of the integer box [x0, x1) x [y0, y1)."""
    ys = np.arange(y0, y1, dtype=np.float32) + 0.5
    xs = np.arange(x0, x1, dtype=np.float32) + 0.5
    return np.meshgrid(xs, ys)


def sd_box(X, Y, cx, cy, hw, hh, r=0.0):
    qx = np.abs(X - cx) - (hw - r)
    qy = np.abs(Y - cy) - (hh - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    return outside + np.minimum(np.maximum(qx, qy), 0) - r


def sd_circle(X, Y, cx, cy, r):
    return np.hypot(X - cx, Y - cy) - r


def cover(sd, soft=1.0):
    """Antialiased coverage of the inside (sd < 0) of a distance field."""
    return np.clip(0.5 - sd / soft, 0.0, 1.0)


def _box1d(a, radius, axis):
    if radius < 1:
        return a
    n = a.shape[axis]
    pad = [(0, 0)] * a.ndim
    pad[axis] = (radius + 1, radius)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis, dtype=np.float64)
    hi = [slice(None)] * a.ndim
    lo = [slice(None)] * a.ndim
    hi[axis] = slice(2 * radius + 1, 2 * radius + 1 + n)
    lo[axis] = slice(0, n)
    return ((c[tuple(hi)] - c[tuple(lo)]) / (2 * radius + 1)).astype(np.float32)


def downsample(a, k):
    """Box-filters an image down by the integer factor k."""
    out = np.zeros((a.shape[0] // k, a.shape[1] // k) + a.shape[2:], np.float32)
    for dy in range(k):
        for dx in range(k):
            out += a[dy::k, dx::k]
    return out / (k * k)


def blur(a, sigma, axes=(0, 1)):
    """Gaussian-like blur by three box passes per axis."""
    if sigma <= 0.3:
        return a.astype(np.float32)
    radius = max(1, int(round((np.sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)))
    out = a.astype(np.float32)
    for axis in axes:
        for _ in range(3):
            out = _box1d(out, radius, axis)
    return out


def shift(a, dx, dy, fill=0.0):
    """Moves an image content by whole pixels (dx right, dy down)."""
    out = np.full_like(a, fill)
    h, w = a.shape[:2]
    dx, dy = int(round(dx)), int(round(dy))
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    out[yd, xd] = a[ys, xs]
    return out


def noise(shape, seed):
    return np.random.default_rng(seed).standard_normal(shape).astype(np.float32)


def brushed(h, w, seed, length=60):
    """Unit-variance brushing: fine lines along x, as left by a horizontal grain finish."""
    rng = np.random.default_rng(seed)
    n = rng.standard_normal((h, w + 4 * length)).astype(np.float32)
    lines = _box1d(_box1d(n, length, 1), length // 4, 1)[:, 2 * length:2 * length + w]
    lines = blur(lines, 0.45, axes=(0,))
    lines /= lines.std() + 1e-6
    rows = rng.standard_normal((h, 1)).astype(np.float32)
    scratches = (rng.random((h, 1)) > 0.985) * rng.standard_normal((h, 1)).astype(np.float32) * 1.5
    fine = rng.standard_normal((h, w)).astype(np.float32)
    return 0.65 * lines + 0.2 * rows + scratches * np.clip(lines, 0, None) + 0.3 * fine


def mix(dst, colour, alpha):
    """Paints `colour` (RGB or image) over dst with coverage alpha (2-D)."""
    a = alpha[..., None]
    dst *= 1.0 - a
    dst += colour * a
    return dst


def multiply(dst, factor):
    dst *= factor[..., None] if np.ndim(factor) == 2 else factor
    return dst


def normals_from_height(hgt, strength=1.0):
    gy, gx = np.gradient(hgt * strength)
    n = np.stack([-gx, -gy, np.ones_like(hgt)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    return n


def lambert(n):
    return np.clip(n @ LIGHT, 0.0, 1.0)


def blinn(n, power):
    return np.clip(n @ HALF, 0.0, 1.0) ** power


def softbox(n):
    """Reflection of the studio surroundings in a mirror-like surface with normal n.

    A large bright softbox up-left and above, a dim ceiling, a dark room behind the camera.
    """
    nz = n[..., 2]
    rx, ry, rz = 2 * nz * n[..., 0], 2 * nz * n[..., 1], 2 * nz * nz - 1
    box = np.exp(-((rx + 0.35) ** 2 / 0.30 + (ry + 0.55) ** 2 / 0.22)) * (rz > -0.3)
    hot = np.exp(-((rx + 0.42) ** 2 / 0.05 + (ry + 0.70) ** 2 / 0.03))
    sky = np.clip(-ry, 0, 1) * 0.25
    floor = np.clip(ry, 0, 1) * 0.05
    return 0.06 + 0.55 * box + 0.5 * hot + sky + floor


def soft_shadow(mask, offset, sigma, strength):
    """Darkening factor (1 = none) from an occluder coverage mask cast along the light."""
    cast = blur(shift(mask, offset * SHADOW_DIR[0], offset * SHADOW_DIR[1]), sigma)
    return 1.0 - strength * np.clip(cast, 0.0, 1.0)


def grain(shape, seed, amount):
    return 1.0 + amount * noise(shape, seed)
