#!/usr/bin/python3
"""The panel under real X input: the built Standalone on its own Xvfb display, driven with real
mouse and key events. Checks what synthesized events cannot: that the keyboard reaches the panel
during a drag (Escape) and reaches the value box after a double-click (typed digits, Return).

Usage: standalone_keyboard.py STANDALONE CLI VELUI_DIR
Exits 77 (skipped) when the driver or its Python packages are missing.
"""
import sys
import tempfile

standalone, cli, velui_dir = sys.argv[1:4]
sys.path.insert(0, velui_dir)
try:
    import velui
except ImportError as missing:
    print(f"skipped: the X driver is not available ({missing})")
    sys.exit(77)


def at(x, y):
    """Image pixels of a point given in panel units."""
    return (x + 8.7) * 126.43678, 740.0 - y * 126.43678


failures = []


def expect(params, name, wanted):
    if abs(params[name] - wanted) > 1e-6:
        failures.append(f"{name} is {params[name]}, expected {wanted}")


with velui.Session(tempfile.mkdtemp(prefix="velui-"), standalone=standalone, cli=cli) as s:
    s.start()

    # A knob dragged up 100 image pixels (60 window pixels: 40 %), then Escape: the value stays where
    # the drag left it and the rest of the movement changes nothing.
    mx, my = at(4.60, -4.88)
    s.press(mx, my)
    s.move(mx, my - 50)
    s.move(mx, my - 100)
    s.key("Escape")
    s.move(mx, my - 250)
    s.release(mx, my - 250)

    # Typed entry: digits and k reach the box, Return writes, Escape leaves the value alone.
    for (x, y), text, closing in (((3.10, 0.37), "25", "Return"), ((4.04, 0.37), "1.5k", "Return"),
                                  ((3.10, -0.49), "300", "Escape")):
        s.double_click(*at(x, y))
        s.settle()
        s.type_text(text)
        s.key(closing)
        s.settle()

    params = velui.show_state(s.quit(), cli=cli)["params"]

expect(params, "mix", 90.0)
expect(params, "predelay", 25.0)
expect(params, "decay", 1.5)
expect(params, "hpf", 64.0)
for failure in failures:
    print(failure)
print(f"{4 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
