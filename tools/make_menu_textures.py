#!/usr/bin/env python3
"""Writes the menu's textures: the five limousine liveries and the level-button pictures.

Standard library only (PNG through zlib). Deterministic: the same script writes the same bytes,
so the committed PNGs can be checked by re-running it. Usage: tools/make_menu_textures.py
"""
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), each 0-255; y grows downwards."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
           chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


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

    write_png(os.path.join(ROOT, name + ".png"), size, size, pixel)


def rounded_box(name, top, bottom, border, w=96, h=72, radius=12):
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

    write_png(os.path.join(ROOT, name + ".png"), w, h, pixel)


def padlock(name, size=48):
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

    write_png(os.path.join(ROOT, name + ".png"), size, size, pixel)


def coin(name, size=48):
    def pixel(x, y):
        d = ((x - size / 2 + 0.5) ** 2 + (y - size / 2 + 0.5) ** 2) ** 0.5
        if d > size / 2 - 1:
            return (0, 0, 0, 0)
        if d > size / 2 - 5:
            return (200, 140, 20, 255)
        return (255, 205, 60, 255)

    write_png(os.path.join(ROOT, name + ".png"), size, size, pixel)


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, (body, stripe, confetti) in LIVERIES.items():
        livery(name, body, stripe, confetti)
    rounded_box("ui_level_unlocked", (255, 214, 102), (240, 150, 40), (255, 255, 255))
    rounded_box("ui_level_locked", (110, 110, 120), (60, 60, 70), (150, 150, 160))
    rounded_box("ui_button", (255, 255, 255), (215, 215, 225), (255, 255, 255))
    padlock("ui_lock")
    coin("ui_coin")


if __name__ == "__main__":
    main()
