#!/usr/bin/python3
"""The panel under real X input: the built Standalone on its own Xvfb display, driven with real
mouse and key events. Checks what synthesized events cannot: that the keyboard reaches the panel
during a drag (Escape) and reaches the value box after a double-click (typed digits, Return).

Usage: standalone_keyboard.py STANDALONE CLI
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdriver import Standalone, image_point  # noqa: E402

standalone, cli = sys.argv[1:3]

with Standalone(standalone, cli) as app:
    # A knob dragged up 100 image pixels (60 window pixels: 40 %), then Escape: the value stays where
    # the drag left it and the rest of the movement changes nothing.
    mx, my = image_point(4.60, -4.88)
    app.press(mx, my)
    app.move(mx, my - 50)
    app.move(mx, my - 100)
    app.key("Escape")
    app.move(mx, my - 250)
    app.release(mx, my - 250)

    # Typed entry: digits and k reach the box, Return writes, Escape leaves the value alone.
    for (x, y), text, closing in (((3.10, 0.37), "25", "Return"), ((4.04, 0.37), "1.5k", "Return"),
                                  ((3.10, -0.49), "300", "Escape")):
        app.double_click(*image_point(x, y))
        app.settle()
        app.type_text(text)
        app.key(closing)
        app.settle()

    params = app.quit()

expected = {"mix": 90.0, "predelay": 25.0, "decay": 1.5, "hpf": 64.0}
failures = ["%s is %s, expected %s" % (k, params.get(k), v) for k, v in expected.items()
            if params.get(k) is None or abs(params[k] - v) > 1e-6]
for failure in failures:
    print(failure)
print("%d passed, %d failed" % (len(expected) - len(failures), len(failures)))
sys.exit(1 if failures else 0)
