#!/usr/bin/python3
"""Takes the documentation's pictures of the panel in use, as the built Standalone shows them on its own
Xvfb display under real pointer events: a module's menu (Delay 1's, with its heading rows), the preset
browser, a refused loop with its notice beside the jack, and the value read-out beside a knob being
dragged at 1320 x 888 and at 880 x 592. The panel's own pictures come from `velmorafx screenshot`.

Usage: scripts/panel-pictures.py STANDALONE CLI [FOLDER]   (FOLDER defaults to docs/)
"""
import os
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "ui"))
from xdriver import Standalone, image_point  # noqa: E402

standalone, cli = sys.argv[1:3]
folder = sys.argv[3] if len(sys.argv) > 3 else os.path.join(root, "docs")
written = []


def save(app, name):
    path = os.path.join(folder, name)
    app.editor_image().save(path)
    written.append(path)


def save_menu(app, name):
    """The menu just opened, with the pointer resting beside it so that no row is lit; then closed."""
    app.settle()
    app.move(2150, 60)
    app.settle()
    save(app, name)
    app.key("Escape")
    app.settle()


with Standalone(standalone, cli) as app:
    # A right-click on Delay 1's faceplate.
    app.context_click(850, 480)
    save_menu(app, "panel-module-menu.png")

    # The preset browser, from a click on the preset display.
    app.press(1100, 140)
    app.release(1100, 140)
    save_menu(app, "panel-presets.png")

    # Delay 1's output drawn into its own input: refused, the notice beside that jack.
    app.press(*image_point(-0.97, -2.46))
    app.move(*image_point(-0.97, -3.0))
    app.move(*image_point(-0.97, -3.51))
    app.release(*image_point(-0.97, -3.51))
    app.move(2150, 60)
    app.settle()
    save(app, "panel-loop-refused.png")
    app.quit()

# The Distortion's LEVEL knob held in the middle of a drag, its read-out beside it, at both sizes the
# documentation shows (the Standalone opens at the size its settings file remembers).
for size, name in (((1320, 888), "panel-readout.png"), ((880, 592), "panel-readout-880.png")):
    with Standalone(standalone, cli, editor_size=size) as app:
        x, y = image_point(-3.23, -0.92)
        app.press(x, y)
        for step in range(1, 6):
            app.move(x, y - 10 * step)
        app.settle()
        save(app, name)
        app.release(x, y - 50)
        app.quit()
print("wrote " + ", ".join(written))
