"""Knob film strips: 61 frames per knob, minimum to maximum over 300 degrees.

Each frame is the square of bare panel round the knob with the knob standing on it. The studio light
stays put while the knob turns: the shape, shading, highlights and shadow are worked out once per
knob and only the turning parts (grip ridges, pointer, machining marks) move with the angle.
"""

from dataclasses import dataclass

import numpy as np

import geometry as g
import material as m


@dataclass(frozen=True)
class Look:
    body: int        # skirt and grip colour
    cap: int         # colour of the top insert
    cap_metal: bool  # the insert is spun aluminium
    body_metal: bool
    pointer: int     # pointer line colour
    ridges: int      # grip ridges round the body


BLACK = Look(body=0x161717, cap=0xb9bcba, cap_metal=True, body_metal=False, pointer=0xf1efe6, ridges=36)
DRIVE = Look(body=0x161717, cap=0xb9bcba, cap_metal=True, body_metal=False, pointer=0xff9a4d, ridges=48)
SILVER = Look(body=0xaeb2b1, cap=0xc4c7c5, cap_metal=True, body_metal=True, pointer=0x141515, ridges=30)

LOOKS = {
    "drive": DRIVE, "spread": SILVER, "level4": SILVER, "level2": SILVER, "level5": SILVER,
    "input": SILVER, "mix": SILVER, "output": SILVER,
}

# Radial profile as fractions of the knob radius: skirt, grip wall, chamfer, top.
SKIRT_IN, WALL_IN, CAP_R = 0.80, 0.74, 0.56


def _profile(rho):
    """Height of the knob surface (in radii) against the distance from its axis."""
    skirt = 0.06 + 0.12 * np.clip((1.0 - rho) / (1.0 - SKIRT_IN), 0, 1) ** 0.8
    edge = np.clip((1.0 - rho) / 0.04, 0, 1)
    skirt = skirt * (1 - (1 - edge) ** 2)
    wall = np.clip((SKIRT_IN - rho) / (SKIRT_IN - WALL_IN), 0, 1)
    body = 0.18 + 0.40 * (1 - (1 - wall) ** 2)
    top = 0.58 + 0.015 * (1 - (rho / WALL_IN) ** 2)
    return np.where(rho >= SKIRT_IN, skirt, np.where(rho >= WALL_IN, body, top))


class KnobRenderer:
    def __init__(self, name, x, y, radius, frame, underlay):
        self.look = LOOKS.get(name, BLACK)
        self.frame = frame
        self.left, self.top = g.knob_frame_origin(x, y, frame)
        self.cx = g.image_x(x) - self.left
        self.cy = g.image_y(y) - self.top
        self.R = g.px(radius)
        F = frame
        self.background = underlay[self.top:self.top + F, self.left:self.left + F].copy()
        X, Y = m.grid(0, 0, F, F)
        dx, dy = X - self.cx, Y - self.cy
        self.r = np.hypot(dx, dy)
        self.rho = self.r / self.R
        self.theta = np.arctan2(dx, -dy)  # clockwise from 12 o'clock
        self.radial = np.stack([dx, dy], -1) / np.maximum(self.r, 1e-3)[..., None]
        self.tangent = np.stack([-self.radial[..., 1], self.radial[..., 0]], -1)
        self.coverage = m.cover(self.r - self.R)
        self._static()

    def _static(self):
        R, rho = self.R, self.rho
        hgt = _profile(np.clip(rho, 0, 1.2)) * R
        # Ease the sharp steps so the edges catch the light like machined corners.
        hgt = m.blur(hgt, max(0.6, R * 0.012))
        gy, gx = np.gradient(hgt)
        self.slope = np.stack([-gx, -gy], -1)
        margin = (self.frame / 2.0) - R
        off = min(margin * 0.35, 2.5 + R * 0.05)
        sigma = min(margin * 0.28, 1.5 + R * 0.07)
        shadow = m.soft_shadow(m.cover(self.r - R * 0.97), off, sigma, 0.62)
        contact = 1.0 - 0.35 * np.exp(-np.clip(self.r - R, 0, None) / 1.6) * (self.r > R)
        self.ground = self.background * (shadow * contact)[..., None]
        self.cap = rho < CAP_R
        self.wall = (rho >= WALL_IN) & (rho < SKIRT_IN)
        # Spun machining: fine concentric rings and the bright bow-tie they make under the light.
        rng = np.random.default_rng(int(R * 100))
        radial_noise = np.interp(self.r, np.linspace(0, R + 2, int(R * 3)), rng.standard_normal(int(R * 3)))
        self.spun = 0.035 * radial_noise
        hx, hy = m.HALF[0], m.HALF[1]
        hn = np.hypot(hx, hy)
        align = np.abs(self.radial[..., 0] * hx / hn + self.radial[..., 1] * hy / hn)
        self.bowtie = np.clip(align, 0, 1) ** 28 * np.clip(rho / CAP_R, 0.15, 1.0)

    def _normals(self, angle):
        look = self.look
        slope = self.slope.copy()
        phase = look.ridges * (self.theta - angle)
        ridge = np.sin(phase) * self.wall * 0.9
        slope += self.tangent * ridge[..., None]
        # The skirt carries fine ridges too, so it glints as it turns.
        skirt = (self.rho >= SKIRT_IN) & (self.rho < 0.985)
        slope += self.tangent * (0.08 * np.sin(phase * 2) * skirt)[..., None]
        n = np.concatenate([slope, np.ones(self.r.shape + (1,), np.float32)], -1)
        return n / np.linalg.norm(n, axis=-1, keepdims=True)

    def _pointer(self, angle):
        """Coverage of the pointer line at this angle, on the cap and on the body."""
        ux, uy = np.sin(angle), -np.cos(angle)
        X, Y = self.r * self.radial[..., 0], self.r * self.radial[..., 1]
        along = X * ux + Y * uy
        across = np.abs(X * uy - Y * ux)
        width = max(0.9, self.R * 0.045)
        line = m.cover(across - width) * (along > 0)
        on_cap = line * (along > self.R * 0.14) * (self.rho < CAP_R - 0.04)
        on_body = line * (self.rho > CAP_R + 0.04) * (self.rho < 0.975)
        return on_cap, on_body

    def render(self, value):
        angle = np.radians(-150.0 + 300.0 * value)
        look = self.look
        n = self._normals(angle)
        lam = m.lambert(n)
        env = m.softbox(n)
        body = m.rgb(look.body)
        if look.body_metal:
            col = body * (0.24 + 0.46 * lam)[..., None] + body * (0.6 * env)[..., None]
        else:
            col = body * (0.35 + 0.9 * lam)[..., None] + (0.10 * env + 0.35 * m.blinn(n, 30))[..., None]
        cap = m.rgb(look.cap)
        capcol = cap * (0.30 + 0.36 * lam + 0.5 * env + self.spun)[..., None] + (0.45 * self.bowtie)[..., None]
        col = np.where(self.cap[..., None], capcol, col)
        on_cap, on_body = self._pointer(angle)
        pointer = m.rgb(look.pointer)
        if look.body_metal:
            m.mix(col, m.rgb(0x1a1b1b), on_cap * 0.9)
            m.mix(col, m.rgb(0x1a1b1b), on_body * 0.85)
        else:
            m.mix(col, m.rgb(0x202222), on_cap * 0.85)
            m.mix(col, pointer * (0.75 + 0.35 * lam)[..., None], on_body)
        out = self.ground.copy()
        m.mix(out, col, self.coverage)
        return out

    def strip(self):
        F = self.frame
        out = np.empty((F, F * g.FRAMES, 3), np.float32)
        for i in range(g.FRAMES):
            out[:, i * F:(i + 1) * F] = self.render(i / (g.FRAMES - 1))
        return out
