#!/usr/bin/python3
"""Takes the documentation's pictures of the panel with a menu open, as the built Standalone shows them
on its own Xvfb display under real pointer events: a module's menu (Delay 1's, with its heading rows).
The panel's own pictures come from `velmorafx screenshot`.

Usage: scripts/panel-pictures.py STANDALONE CLI [FOLDER]   (FOLDER defaults to docs/)
"""
import os
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "ui"))
from xdriver import Standalone  # noqa: E402

standalone, cli = sys.argv[1:3]
folder = sys.argv[3] if len(sys.argv) > 3 else os.path.join(root, "docs")

with Standalone(standalone, cli) as app:
    # A right-click on Delay 1's faceplate; the pointer then rests beside the menu, so no row is lit.
    app.context_click(850, 480)
    app.settle()
    app.move(2150, 60)
    app.settle()
    app.editor_image().save(os.path.join(folder, "panel-module-menu.png"))
    app.key("Escape")
    app.settle()
    app.quit()
print("wrote " + os.path.join(folder, "panel-module-menu.png"))
