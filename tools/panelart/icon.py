"""Draws the Standalone's desktop icon: a knob of the panel, taken from its film strip.

    python3 tools/panelart/icon.py --strip DIR/dialdrive.jpg --out icon.png [--size 128]

The strip is the generator's (frames side by side, each as tall as the strip); the icon is its
middle frame, the pointer upright, scaled to SIZE pixels square.
"""

import argparse

from PIL import Image


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--strip", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--size", type=int, default=128)
    args = parser.parse_args()

    strip = Image.open(args.strip).convert("RGB")
    side = strip.height
    middle = (strip.width // side) // 2
    frame = strip.crop((middle * side, 0, (middle + 1) * side, side))
    frame.resize((args.size, args.size), Image.LANCZOS).save(args.out, optimize=True)


if __name__ == "__main__":
    main()
