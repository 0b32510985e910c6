"""Where everything sits on the VelmoraFX panel.

Positions are in panel units (x right, y up, origin at the panel centre) and are converted to image
pixels exactly as the editor converts them, in single precision, so that everything drawn here lands
on the pixels the editor draws over or hit-tests.
"""

import numpy as np

WIDTH, HEIGHT = 2200, 1480
SCALE = np.float32(126.43678)  # image pixels per panel unit, nearest to 1100 / 8.7
OFFSET_X = np.float32(8.7)  # panel units from the image's left edge to the centre
ORIGIN_Y = np.float32(740.0)  # image y of the centre


def image_x(x):
    return float((np.float32(x) + OFFSET_X) * SCALE)


def image_y(y):
    return float(ORIGIN_Y - np.float32(y) * SCALE)


def px(units):
    """A size in panel units as image pixels."""
    return float(np.float32(units) * SCALE)


def point(x, y):
    return image_x(x), image_y(y)


# Faceplate columns, left to right: filter, distortion, delay 1, delay 2, reverb, doubling.
COLUMN_X = (-5.95, -3.57, -1.19, 1.19, 3.57, 5.95)
COLUMN_HALF_WIDTH = 1.19
LIGHT_COLUMNS = (0, 2, 3)  # filter and the two delays

# Vertical extent of the module faceplates and the other panel sections, image pixels.
PLATE_TOP = 281.0
PLATE_BOTTOM = 939.0
PLATE_GAP = 1.6  # each plate's edges stand this far inside its column's
HEADER_GROOVE_Y = 368.5  # rule under each module's title strip
PATCHBAY_SECTION = (949.0, 1266.0)

# Knobs, in the editor's hit-test order: name (the film strip is "dial" + name + ".jpg"), the
# parameter it turns as the editor names it (a delay's Time knob: its division, which the timing mode
# may swap for the milliseconds), centre, radius (panel units), film-strip frame size (pixels).
KNOBS = (
    ("drive", "drive", -3.57, 1.46, 0.54, 180),
    ("level4", "level4", -3.23, -0.92, 0.26, 87),
    ("level3", "level3", -5.61, -0.91, 0.25, 83),
    ("level2", "level2", 3.88, -0.99, 0.24, 80),
    ("spread", "spread", 5.95, 0.43, 0.53, 177),
    ("level5", "level5", 6.29, -0.90, 0.25, 83),
    ("input", "input", 2.55, -4.88, 0.28, 93),
    ("mix", "mix", 4.60, -4.88, 0.28, 93),
    ("output", "output", 6.65, -4.88, 0.28, 93),
    ("delay1Time", "delay1Division", -1.19, 2.06, 0.43, 144),
    ("delay1Feedback", "delay1Feedback", -1.66, -0.12, 0.23, 77),
    ("delay1Tone", "delay1Tone", -0.72, -0.12, 0.23, 77),
    ("delay2Time", "delay2Division", 1.19, 2.06, 0.43, 144),
    ("delay2Feedback", "delay2Feedback", 0.72, -0.12, 0.23, 77),
    ("delay2Tone", "delay2Tone", 1.66, -0.12, 0.23, 77),
)

FRAMES = 61


def knob_frame_origin(x, y, frame):
    """Top-left pixel of a knob's film-strip frame on the panel, rounded as the editor rounds it."""
    half = np.float32(frame) / np.float32(2.0)
    left = np.float32(image_x(x)) - half
    top = np.float32(image_y(y)) - half
    return int(np.floor(left + np.float32(0.5))), int(np.floor(top + np.float32(0.5)))


def _delay_keys(n, x0):
    mode, feel, spatial = f"delay{n}Mode", f"delay{n}Feel", f"delay{n}Spatial"
    keys = [(x0 - 0.42, 1.03, 0.73, 0.27, mode, 1, "select"), (x0 + 0.42, 1.03, 0.73, 0.27, mode, 0, "select")]  # SYNC, TIME
    keys += [(x0 + dx, 0.63, 0.53, 0.27, feel, v, "select") for v, dx in enumerate((-0.57, 0.0, 0.57))]  # STRAIGHT, DOT, TRIPLET
    keys += [(x0 + dx, -0.8, 0.53, 0.27, spatial, v, "select") for v, dx in ((2, -0.67), (0, 0.0), (1, 0.67))]  # MONO, STEREO, PONG
    return [("light",) + k for k in keys]


def _step_keys():
    """The "-" and "+" keys above the reverb's four number windows."""
    rows = ((0.62, ("predelay", "decay")), (-0.24, ("hpf", "lpf")))
    return [("darkstep", x, y, 0.25, 0.27, parameter, step, "step")
            for y, pair in rows
            for x, parameter, step in zip((2.91, 3.29, 3.85, 4.23), (pair[0], pair[0], pair[1], pair[1]), (-1, 1, -1, 1))]


# Push keys drawn on the faceplates: cap style, centre and size in panel units, and what a press on
# one does as the editor names it: the parameter, and the value it selects (select), nothing (cycle
# 0 -> 1 -> 2), or the step in the display's units (step). In the editor's hit-test order, the
# delays' keys first; the editor puts the module header strips between the two groups.
DELAY_KEYS = tuple(k for n, x0 in ((1, -1.19), (2, 1.19)) for k in _delay_keys(n, x0))
FACEPLATE_KEYS = tuple(
    # Character, environment and doubler keys, interleaved by value.
    [k for v in range(3) for k in (
        ("dark", -3.57 + (v - 1) * 0.61, 0.2, 0.57, 0.27, "driveMode", v, "select"),
        ("dark", 3.57 + (v - 1) * 0.6, 1.23, 0.55, 0.27, "verbMode", v, "select"),
        ("cream", 5.95 + (v - 1) * 0.6, 1.62, 0.55, 0.27, "doubleMode", v, "select"))]
    + [("light", -6.42, 0.06, 0.72, 0.27, "filterHPSlope", 0, "cycle"),
       ("light", -5.48, 0.06, 0.72, 0.27, "filterLPSlope", 0, "cycle")]
    + _step_keys()
)
# The delays' insert keys, which the editor takes as regions of their own.
INSERT_KEYS = tuple(("light", x0, -1.08, 0.60, 0.20) for x0 in (-1.19, 1.19))
KEYS = DELAY_KEYS + FACEPLATE_KEYS + INSERT_KEYS

# Keys outside the faceplates (image pixel rectangles: left, top, right, bottom) with their printing.
TOP_KEYS = (
    ("NEW", (919.8276, 198.21837, 1027.2988, 242.47124)),
    ("SAVE", (1046.2644, 198.21837, 1153.7357, 242.47124)),
    ("LOAD", (1172.7012, 198.21837, 1280.1725, 242.47124)),
    ("BYPASS", (1747.9885, 188.10344, 1931.3219, 232.35631)),
)
CLEAR_KEY = (1789.0803, 1004.8851, 1978.7355, 1033.9656)

# The keys beside the preset display, UNDO and REDO left of NEW and A and B right of LOAD, and the
# previous / next arrows on either side of the display: centres and sizes in panel units.
PRESET_KEY_ROW_Y, PRESET_KEY_WIDTH, PRESET_KEY_HEIGHT = 4.11, 0.85, 0.35
PRESET_KEYS = (("UNDO", -3.0), ("REDO", -2.0), ("A", 2.0), ("B", 3.0))
PRESET_ARROW_X, PRESET_ARROW_Y, PRESET_ARROW_WIDTH, PRESET_ARROW_HEIGHT = 2.76, 4.75, 0.34, 0.55

# Selection lamps: centre in panel units and whether the photograph shows it lit.
def _lamps():
    lamps = []
    for x0 in (-1.19, 1.19):
        lamps += [(x0 - 0.42, 1.18, True), (x0 + 0.42, 1.18, False)]
        lamps += [(x0 - 0.57, 0.78, True), (x0, 0.78, False), (x0 + 0.57, 0.78, False)]
        lamps += [(x0 - 0.67, -0.65, False), (x0, -0.65, True), (x0 + 0.67, -0.65, False)]
    lamps += [(-4.18, 0.35, False), (-3.57, 0.35, True), (-2.96, 0.35, False)]
    lamps += [(2.97, 1.38, False), (3.57, 1.38, False), (4.17, 1.38, True)]
    lamps += [(5.35, 1.77, False), (5.95, 1.77, True), (6.55, 1.77, False)]
    return tuple(lamps)


LAMPS = _lamps()


def lamp_erase_box(x, y):
    """The 16 x 6 pixel box the editor restores from the bare panel before it redraws a lamp."""
    left = np.float32(image_x(x)) - np.float32(8.21839)
    top = np.float32(image_y(y)) - np.float32(2.84483)
    return int(np.floor(left + np.float32(0.5))), int(np.floor(top + np.float32(0.5))), 16, 6


def power_switch(column):
    x = COLUMN_X[column]
    return image_x(x + 0.76), image_y(3.14)


def power_lamp(column):
    """Centre of a module's power lamp; the editor covers an 8 pixel circle there when it is off."""
    return image_x(COLUMN_X[column] + 0.52), 338.988 + 4.0


# Number windows: centre and size in panel units, whether the window is a light (reflective)
# display printed on in dark ink or a dark one lit from behind, and for those the editor takes
# presses on, the parameter shown and the factor its value is shown at (in the editor's order).
NUMBER_WINDOWS = (
    (-6.42, 0.42, 0.80, 0.23, "light", ("filterHP", 1)),
    (-5.48, 0.42, 0.80, 0.23, "light", ("filterLP", 1)),
    (3.10, 0.37, 0.82, 0.23, "dark", ("predelay", 1)),
    (4.04, 0.37, 0.82, 0.23, "dark", ("decay", 1000)),
    (3.10, -0.49, 0.82, 0.23, "dark", ("hpf", 1)),
    (4.04, -0.49, 0.82, 0.23, "dark", ("lpf", 1)),
    (5.48, 2.28, 0.80, 0.29, "dark", ("doubleLeftMs", 1)),
    (6.42, 2.28, 0.80, 0.29, "dark", ("doubleRightMs", 1)),
    (-1.19, 1.44, 0.96, 0.25, "light", None),
    (1.19, 1.44, 0.96, 0.25, "light", None),
    (-1.66, -0.48, 0.48, 0.20, "light", None),
    (-0.72, -0.48, 0.48, 0.20, "light", None),
    (0.72, -0.48, 0.48, 0.20, "light", None),
    (1.66, -0.48, 0.48, 0.20, "light", None),
    (-3.57, 0.73, 0.56, 0.21, "dark", None),
    (5.95, -0.34, 0.56, 0.21, "dark", None),
    (3.57, 1.72, 1.78, 0.25, "dark", None),
)

# Boxes the editor restores from the bare panel (left, top, width, height in image pixels).
FILTER_SCREEN_BOX = (238, 417, 219, 150)
REVERB_DIGITS_BOX = (1450, 375, 202, 57)
PRESET_BOX = (806, 110, 588, 58)
PRESET_TEXT_BOX = (806.0345, 110.3448, 587.931, 58.1609)
PRESET_TEXT_HEIGHT = 21.494253
DIGIT_CELLS = tuple((1488 + 32 * i, 376, 30, 56) for i in range(4))
DIGIT_BAND_TOP, DIGIT_BAND_HEIGHT = 370, 74
PATCHBAY_BOX = (205, 992, 1789, 253)
CABLE_TOP, CABLE_HEIGHT = 999, 266
METER_TOP, METER_HEIGHT = 1332, 148
METER_ROWS = (1345, 1382)
METER_SEGMENTS = 23


def meter_segment_left(k):
    left = np.float32(image_x(-6.74 + 0.127 * k)) - np.float32(6.005747)
    return int(np.floor(left + np.float32(0.5)))


# Patch-bay ports: jack x in panel units; output jacks for 0..6, input jacks for 0..5 and 7.
PORT_X = (-0.97, 0.93, 2.83, -4.77, -2.87, 4.73, -6.67, 6.63)
OUTPUT_ROW_Y = 1051.0345
INPUT_ROW_Y = 1183.7931


def jack_x(port):
    return image_x(PORT_X[port])


CABLE_PAIRS = tuple((s, d) for s in range(7) for d in (0, 1, 2, 3, 4, 5, 7) if s != d and (s, d) != (6, 7))
PARALLEL_CABLES = ((0, 7), (1, 7), (2, 7), (3, 4), (4, 0), (4, 1), (4, 2), (4, 5), (5, 7), (6, 3))

# Filter screen mapping (panel units) for the response the photograph shows.
SCREEN_X0, SCREEN_SPAN = -6.76, 1.62
SCREEN_GRID_Y = (1.75, 2.0, 2.25)
