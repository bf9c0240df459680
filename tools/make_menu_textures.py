#!/usr/bin/env python3
"""Writes the menu's textures: the five limousine liveries and the level-button pictures.

Standard library only (PNG through zlib). Deterministic: the same script writes the same bytes,
so the committed PNGs can be checked: tools/make_menu_textures.py [--check | --out DIR]
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import asset_check  # noqa: E402
from png_kit import png_bytes  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


# Body colour, stripe colour, confetti colours.
LIVERIES = {
    "limo_pearl": ((236, 232, 224), (200, 170, 110), [(255, 120, 160), (120, 200, 255)]),
    "limo_rose": ((232, 120, 150), (255, 225, 235), [(255, 255, 255), (255, 200, 80)]),
    "limo_gold": ((214, 172, 72), (120, 80, 30), [(255, 240, 200), (200, 60, 60)]),
    "limo_sky": ((90, 150, 220), (240, 245, 255), [(255, 230, 90), (255, 140, 190)]),
    "limo_night": ((30, 32, 44), (190, 160, 90), [(120, 200, 255), (255, 255, 255)]),
}


def livery(name, body, stripe, confetti, size=128):
    rng = random.Random(name)  # seeded by name: stable output
    dots = [(rng.randrange(size), rng.randrange(size), rng.choice(confetti)) for _ in range(40)]

    def pixel(x, y):
        shade = 1.0 - 0.25 * (y / size)  # darker towards the sills
        colour = tuple(int(c * shade) for c in body)
        if abs(y - size * 0.42) < size * 0.05:
            colour = stripe
        for dx, dy, dot in dots:
            if (x - dx) ** 2 + (y - dy) ** 2 <= 4:
                colour = dot
        return colour + (255,)

    return png_bytes(size, size, pixel)


def rounded_box(top, bottom, border, w=96, h=72, radius=12):
    def inside(x, y, inset):
        r = radius - inset
        cx = min(max(x, radius), w - 1 - radius)
        cy = min(max(y, radius), h - 1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and inset <= x < w - inset and inset <= y < h - inset

    def pixel(x, y):
        if not inside(x, y, 0):
            return (0, 0, 0, 0)
        if not inside(x, y, 3):
            return border + (255,)
        return mix(top, bottom, y / h) + (255,)

    return png_bytes(w, h, pixel)


def padlock(size=48):
    def pixel(x, y):
        body = 8 <= x < size - 8 and size * 0.45 <= y < size - 4
        ring_r = (x - size / 2) ** 2 + (y - size * 0.45) ** 2
        shackle = y < size * 0.45 and 100 <= ring_r <= 196
        keyhole = (x - size / 2) ** 2 + (y - size * 0.68) ** 2 <= 9
        if body and not keyhole:
            return (250, 200, 60, 255)
        if shackle:
            return (200, 200, 210, 255)
        return (0, 0, 0, 0)

    return png_bytes(size, size, pixel)


def coin(size=48):
    def pixel(x, y):
        d = ((x - size / 2 + 0.5) ** 2 + (y - size / 2 + 0.5) ** 2) ** 0.5
        if d > size / 2 - 1:
            return (0, 0, 0, 0)
        if d > size / 2 - 5:
            return (200, 140, 20, 255)
        return (255, 205, 60, 255)

    return png_bytes(size, size, pixel)


def producers():
    out = {name: (lambda n=name, v=value: livery(n, *v)) for name, value in LIVERIES.items()}
    out["ui_level_unlocked"] = lambda: rounded_box((255, 214, 102), (240, 150, 40), (255, 255, 255))
    out["ui_level_locked"] = lambda: rounded_box((110, 110, 120), (60, 60, 70), (150, 150, 160))
    out["ui_button"] = lambda: rounded_box((255, 255, 255), (215, 215, 225), (255, 255, 255))
    out["ui_lock"] = padlock
    out["ui_coin"] = coin
    return out


if __name__ == "__main__":
    # The world textures share this folder, so files this script does not make are left alone.
    sys.exit(asset_check.run(sys.argv[1:], ROOT, ".png", producers(), owns_folder=False))
