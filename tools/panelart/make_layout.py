"""Writes the panel's text-layout file from the legend table.

    python3 tools/panelart/make_layout.py --font-woff PATH --out resources/layout/textlayout.json

Each entry's "bounds" is the extent of its text as the panel font sets it: the advance width across
and the capital height up and down, in panel units.
"""

import argparse
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fonts  # noqa: E402
import legends  # noqa: E402

# Scene depth of the printing: faceplate ink sits on the plates, the patch bay a little deeper.
Z_FACE, Z_BAY = 0.012, 0.004


def entry(typeface, kind, name, text, x, y, size):
    height = size * 1.16
    em = typeface.em_for_height(height)
    half_w = typeface.advance(text, em) / 2
    half_h = typeface.cap_height * em / 2
    bounds = [round(x - half_w, 4), round(y - half_h, 4), round(x + half_w, 4), round(y + half_h, 4)]
    z = Z_BAY if -4.0 < y < -1.7 else Z_FACE
    return {"name": f"{kind}:{name}", "text": text, "x": x, "y": y, "z": z, "size": round(size, 6), "bounds": bounds}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font-woff", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        ttf = os.path.join(tmp, "panel.ttf")
        fonts.convert_woff(args.font_woff, ttf)
        typeface = fonts.Typeface(ttf)
        rows = [entry(typeface, *row) for row in legends.LEGENDS]
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    print(f"{len(rows)} legends written to {args.out}")


if __name__ == "__main__":
    main()
