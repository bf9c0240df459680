#!/usr/bin/env python3
"""Writes the game's desktop icon, dist/confetti-drive.png: a white limousine on a rose tile under
falling confetti, in the rounded look of the menu skin.

Standard library only, through the menu textures' PNG writer. Deterministic, so the committed icon
can be checked by re-running it. Usage: tools/make_icon.py
"""
import os
import random

from make_menu_textures import box_distance, coverage, mix, write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dist", "confetti-drive.png")
SIZE = 256
TOP, BOTTOM = (255, 150, 180), (200, 70, 120)
BODY, GLASS, TYRE = (250, 248, 244), (90, 120, 170), (40, 36, 44)
CONFETTI = [(255, 230, 90), (120, 200, 255), (255, 255, 255), (140, 230, 160)]


def limousine(x, y):
    """The car's colour at (x, y) in 0..1 tile units, or None where the tile shows through."""
    for cx in (0.22, 0.78):
        if (x - cx) ** 2 + (y - 0.7) ** 2 <= 0.07 ** 2:
            return TYRE
    if 0.36 <= y <= 0.46 and 0.2 <= x <= 0.8:
        return GLASS if 0.38 <= y <= 0.45 and 0.23 <= x <= 0.77 and int(x * 30) % 4 else BODY
    if 0.46 <= y <= 0.66 and 0.06 <= x <= 0.94:
        return BODY
    return None


def confetti(rng, count=26):
    """(x, y, half-size, colour) of squares scattered over the upper part of the tile."""
    return [(rng.uniform(0.12, 0.88), rng.uniform(0.1, 0.32), rng.uniform(0.012, 0.022),
             rng.choice(CONFETTI)) for _ in range(count)]


def main():
    pieces = confetti(random.Random(7))

    def pixel(px, py):
        alpha = coverage(box_distance(px, py, SIZE, SIZE, radius=52))
        if alpha <= 0:
            return (0, 0, 0, 0)
        x, y = (px + 0.5) / SIZE, (py + 0.5) / SIZE
        colour = limousine(x, y) or mix(TOP, BOTTOM, y)
        for cx, cy, half, tint in pieces:
            if abs(x - cx) <= half and abs(y - cy) <= half:
                colour = tint
        return tuple(colour) + (int(round(255 * alpha)),)

    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    write_png(OUT, SIZE, SIZE, pixel)


if __name__ == "__main__":
    main()
