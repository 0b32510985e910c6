"""The panel typeface: conversion of the shipped web font and printing of legends.

Legends are set the way the editor sets its own texts, so printed and drawn texts look alike: the
font height (ascent plus descent) is the legend size x 1.16 in panel units and the text is centred
on its point with the capitals centred vertically.
"""

import numpy as np
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

SUPERSAMPLE = 4


def convert_woff(woff_path, ttf_path):
    # The web font's own modification date is kept, so that every build writes the same bytes.
    font = TTFont(woff_path, recalcTimestamp=False)
    font.flavor = None
    font.save(ttf_path)


class Typeface:
    def __init__(self, ttf_path):
        self.path = ttf_path
        metrics = TTFont(ttf_path)
        units = metrics["head"].unitsPerEm
        hhea = metrics["hhea"]
        self.ascent = hhea.ascent / units
        self.descent = -hhea.descent / units
        self.cap_height = metrics["OS/2"].sCapHeight / units
        self._fonts = {}

    def em_for_height(self, height_px):
        """Em size for a font height in the editor's sense (ascent + descent)."""
        return height_px / (self.ascent + self.descent)

    def _font(self, em_px):
        size = max(1, int(round(em_px)))
        if size not in self._fonts:
            self._fonts[size] = ImageFont.truetype(self.path, size=size)
        return self._fonts[size]

    def advance(self, text, em_px):
        return self._font(1000).getlength(text) * em_px / 1000.0

    def mask(self, text, height_px, cx, cy, tracking=0.0):
        """Coverage of `text` centred on (cx, cy) in image pixels.

        Returns (mask, left, top) where mask is a float array in 0..1 to be placed with its top-left
        pixel at (left, top). `tracking` adds space between letters, in em.
        """
        em = self.em_for_height(height_px)
        s = SUPERSAMPLE
        font = self._font(em * s)
        widths = [font.getlength(c) for c in text]
        extra = tracking * em * s
        total = sum(widths) + extra * max(0, len(text) - 1)
        pad = int(em * s * 0.6) + 4
        w = int(total + 2 * pad)
        h = int(em * s * 1.6 + 2 * pad)
        left = int(np.floor(cx - total / s / 2 - pad / s))
        top = int(np.floor(cy - h / s / 2))
        # Position of the text's start and baseline inside the supersampled image.
        x0 = (cx - total / s / 2 - left) * s
        baseline = (cy + self.cap_height * em / 2 - top) * s
        img = Image.new("L", (w + s, h + s), 0)
        draw = ImageDraw.Draw(img)
        if tracking == 0.0:
            draw.text((round(x0), round(baseline)), text, font=font, fill=255, anchor="ls")
        else:
            x = x0
            for c, cw in zip(text, widths):
                draw.text((round(x), round(baseline)), c, font=font, fill=255, anchor="ls")
                x += cw + extra
        out_w, out_h = (w + s) // s, (h + s) // s
        img = img.crop((0, 0, out_w * s, out_h * s)).resize((out_w, out_h), Image.BOX)
        return np.asarray(img, dtype=np.float32) / 255.0, left, top
