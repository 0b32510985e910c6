"""The keys around the preset display: UNDO and REDO left of NEW, A and B right of LOAD, and the
previous / next arrows on either side of the display, placed by geometry.py."""

import numpy as np

import controls
import geometry as g
import material as m

LEGEND = 0xedf0e7  # the editor's light legend colour


def arrow(cv, x, pointing):
    """An arrow key: a tall key with a printed triangle pointing left (-1) or right (+1)."""
    controls.key_units(cv, x, g.PRESET_ARROW_Y, g.PRESET_ARROW_WIDTH, g.PRESET_ARROW_HEIGHT, "black")
    cx, cy = g.point(x, g.PRESET_ARROW_Y)
    half_w, half_h = 6.5, 9.0

    def triangle(X, Y):
        u = (X - cx) * pointing  # along the arrow, positive towards its tip
        return np.maximum(-u - half_w, (np.abs(Y - cy) - half_h * (half_w - u) / (2 * half_w)) * 0.8)

    cv.print_mask((cx - 12, cy - 14, cx + 12, cy + 14), triangle, LEGEND, opacity=0.9)


def draw(cv):
    for text, x in g.PRESET_KEYS:
        controls.key_units(cv, x, g.PRESET_KEY_ROW_Y, g.PRESET_KEY_WIDTH, g.PRESET_KEY_HEIGHT, "black")
        cx, cy = g.point(x, g.PRESET_KEY_ROW_Y)
        cv.print_text(text, g.px(0.1) * 1.16, cx, cy, LEGEND, opacity=0.95)
    arrow(cv, -g.PRESET_ARROW_X, -1)
    arrow(cv, g.PRESET_ARROW_X, 1)
