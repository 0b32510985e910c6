"""Every printed legend of the panel: text, centre and type size in panel units.

Three kinds: legends the editor prints over the artwork at run time, placeholders (the values the
artwork shows in its photographed state; the editor sizes its value texts after them) and legends
printed in the artwork itself. `make_layout.py` writes this table into the layout file; the
generator prints the third kind (and nothing else) from that file.
"""

import geometry as g

RUNTIME, PLACEHOLDER, PRINTED = "label", "value", "print"

DELAYS = ((1, g.COLUMN_X[2]), (2, g.COLUMN_X[3]))


def _runtime():
    out = []
    for x, t in zip(g.COLUMN_X, ("FILTER", "DISTORTION", "DELAY 1", "DELAY 2", "REVERB", "DOUBLING")):
        out.append((f"title {t}", t, x, 3.42, 0.18))
    for x, s in zip((-5.18, -2.81, -0.43, 1.95, 4.34, 6.72), (0.12, 0.09, 0.105, 0.105, 0.09, 0.09)):
        out.append((f"power mark {x}", "I", x, 3.195, s))
    for n, x0 in DELAYS:
        out.append((f"delay{n} time", "TIME", x0, 2.77, 0.13))
    out += [("left voice", "LEFT VOICE", 5.48, 2.65, 0.105), ("right voice", "RIGHT VOICE", 6.42, 2.65, 0.105)]
    out.append(("reverb time", "REVERB TIME / ms", 3.57, 2.25, 0.13))
    out.append(("drive", "DRIVE", -3.57, 2.22, 0.13))
    out += [(f"double {t}", t, x, 1.61, 0.13) for t, x in (("TIGHT", 5.35), ("WIDE", 5.95), ("CHORUS", 6.55))]
    out.append(("spread", "SPREAD", 5.95, 1.29, 0.13))
    out += [(f"verb {t}", t, x, 1.22, 0.13) for t, x in (("ROOM", 2.97), ("HALL", 3.57), ("PLATE", 4.17))]
    out.append(("freq reso", "FREQ / RESO", -5.95, 1.06, 0.12))
    for n, x0 in DELAYS:
        out += [(f"delay{n} sync", "SYNC", x0 - 0.42, 1.02, 0.13), (f"delay{n} time mode", "TIME", x0 + 0.42, 1.02, 0.13)]
    out += [("predelay", "PRE-DELAY", 3.1, 0.905, 0.13), ("decay", "DECAY", 4.04, 0.905, 0.13)]
    out += [("high pass", "HIGH PASS", -6.42, 0.71, 0.13), ("low pass", "LOW PASS", -5.48, 0.71, 0.13)]
    for n, x0 in DELAYS:
        out += [(f"delay{n} {t}", t, x0 + dx, 0.62, 0.105) for t, dx in (("STRAIGHT", -0.57), ("DOT", 0.0), ("TRIPLET", 0.57))]
    out += [(f"step {x} upper", t, x, 0.61, 0.085) for t, x in (("-", 2.9), ("+", 3.3), ("-", 3.84), ("+", 4.24))]
    for n, x0 in DELAYS:
        out += [(f"delay{n} feedback", "FEEDBACK", x0 - 0.47, 0.27, 0.13), (f"delay{n} tone", "TONE", x0 + 0.47, 0.27, 0.13)]
    out += [(f"drive {t}", t, x, 0.19, 0.13) for t, x in (("WARM", -4.18), ("CRUNCH", -3.57), ("FUZZ", -2.96))]
    out += [("low cut", "LOW CUT", 3.1, 0.045, 0.13), ("high cut", "HIGH CUT", 4.04, 0.045, 0.13)]
    out.append(("character", "CHARACTER", -3.57, -0.18, 0.13))
    out += [(f"step {x} lower", t, x, -0.25, 0.085) for t, x in (("-", 2.9), ("+", 3.3), ("-", 3.84), ("+", 4.24))]
    for n, x0 in DELAYS:
        out += [(f"delay{n} {t}", t, x0 + dx, -0.81, 0.105) for t, dx in (("MONO", -0.67), ("STEREO", 0.0), ("PONG", 0.67))]
    for m, x, y in (("filter", -6.43, -0.91), ("distortion", -4.04, -0.92), ("reverb", 3.04, -1.1), ("doubling", 5.48, -0.9)):
        out.append((f"{m} level", "LEVEL", x, y, 0.13))
    out.append(("patchbay distortion", "DISTORTION", -2.87, -2.03, 0.105))  # the module's own name
    out += [(f"io {t}", t, x, -4.47, 0.11) for t, x in (("INPUT", 2.55), ("MIX", 4.6), ("OUTPUT", 6.65))]
    return [(RUNTIME,) + row for row in out]


def _placeholders():
    out = [
        ("double left ms", "23 ms", 5.48, 2.28, 0.17), ("double right ms", "28 ms", 6.42, 2.28, 0.17),
        ("verb name", "VELMORA PLATE", 3.57, 1.72, 0.147),
        ("delay1 time value", "1/8", -1.19, 1.44, 0.15), ("delay2 time value", "1/4", 1.19, 1.44, 0.15),
        ("drive value", "80", -3.57, 0.73, 0.13),
        ("filter hp value", "250 Hz", -6.42, 0.42, 0.13), ("filter lp value", "6000 Hz", -5.48, 0.42, 0.13),
        ("predelay value", "0 ms", 3.1, 0.37, 0.13), ("decay value", "2300 ms", 4.04, 0.37, 0.13),
        ("filter hp slope", "24 dB", -6.42, 0.05, 0.13), ("filter lp slope", "24 dB", -5.48, 0.05, 0.13),
        ("spread value", "80", 5.95, -0.34, 0.13),
        ("delay1 feedback value", "25", -1.66, -0.48, 0.13), ("delay1 tone value", "50", -0.72, -0.48, 0.13),
        ("delay2 feedback value", "25", 0.72, -0.48, 0.13), ("delay2 tone value", "50", 1.66, -0.48, 0.13),
        ("hpf value", "64 Hz", 3.1, -0.49, 0.13), ("lpf value", "14202 Hz", 4.04, -0.49, 0.13),
        ("routing", "INIT / NORMAL ROUTING", 0.0, -3.88, 0.073),
        ("input value", "0 dB", 2.55, -5.25, 0.115), ("mix value", "50", 4.6, -5.25, 0.115),
        ("output value", "0 dB", 6.65, -5.25, 0.115),
    ]
    return [(PLACEHOLDER,) + row for row in out]


# The preset window's sample text is set at the editor's preset size (21.494253 px font height).
PRESET_SAMPLE_SIZE = 0.17 / 1.16


def _printed():
    out = [("clear patching", "CLEAR PATCHING", 6.2, -2.21, 0.085)]
    ports = (("INPUT", -6.67), ("FILTER", -4.77), ("DELAY 1", -0.97), ("DELAY 2", 0.93),
             ("REVERB", 2.83), ("DOUBLING", 4.73), ("OUTPUT", 6.63))
    out += [(f"bay {t}", t, x, -2.03, 0.105) for t, x in ports]
    out += [(f"jack out {x}", "OUT", x, -2.215, 0.078) for port, x in enumerate(g.PORT_X) if port != 7]
    out += [(f"jack in {x}", "IN", x, -3.245, 0.078) for port, x in enumerate(g.PORT_X) if port != 6]
    out += [("meter in", "IN", -6.93, -4.828, 0.08), ("meter out", "OUT", -6.93, -5.121, 0.08),
            ("meter level", "LEVEL", -5.34, -4.64, 0.095)]
    out += [("patchbay", "PATCHBAY", -6.55, -1.79, 0.1), ("drag to patch", "DRAG TO PATCH", 6.45, -1.79, 0.075)]
    out += [("product", "MODULAR FX RACK", -5.2, 4.38, 0.1)]
    out += [(f"key {t}", t, x, 4.11, 0.1) for t, x in (("NEW", -1.0), ("SAVE", 0.0), ("LOAD", 1.0))]
    out += [("key bypass", "BYPASS", 5.85, 4.19, 0.11), ("presets", "PRESETS", 0.0, 5.17, 0.085)]
    out += [("version", "VERSION 2.0", -5.2, 4.16, 0.07)]
    out += [("preset sample", "Custom Patch", 0.0, 4.75, PRESET_SAMPLE_SIZE)]
    return [(PRINTED,) + row for row in out]


LEGENDS = _runtime() + _placeholders() + _printed()
