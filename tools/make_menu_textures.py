#!/usr/bin/env python3
"""Writes the menu's textures and the UI skin: the five limousine liveries, the rounded button,
panel and level-tile pictures (drawn for nine-slice sprites, so their corners stay round at any
size) and the dashboard icons.

Standard library only (PNG through zlib). Deterministic: the same script writes the same bytes,
so the committed PNGs can be checked by re-running it. Usage: tools/make_menu_textures.py
"""
import json
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")
SPRITES = os.path.join(ROOT, "..", "sprites")


def write_sprite(name, texture, border=None):
    """A sprite file; a bordered one is a nine-slice drawn at half its texture's pixels."""
    doc = {"texture": "textures/" + texture}
    if border is not None:
        doc.update(border=[border] * 4, pixelsPerUnit=2)
    with open(os.path.join(SPRITES, name + ".json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(doc) + "\n")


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


def coverage(distance):
    """Anti-aliased edge: 1 inside, 0 outside, a one-pixel ramp across the edge."""
    return min(1.0, max(0.0, 0.5 - distance))


def box_distance(x, y, w, h, radius, inset=0.0):
    """Signed distance from pixel centre (x, y) to a rounded rectangle inset from w x h."""
    px, py = x + 0.5, y + 0.5
    r = radius - inset
    qx = abs(px - w / 2) - (w / 2 - inset - r)
    qy = abs(py - h / 2) - (h / 2 - inset - r)
    outside = (max(qx, 0) ** 2 + max(qy, 0) ** 2) ** 0.5
    return outside + min(max(qx, qy), 0) - r


def rounded_box(name, top, bottom, rim, size=96, radius=28, rim_width=4, lip=8):
    """A rounded tile drawn at twice the size it shows (sprites say pixelsPerUnit 2): a rim, a
    body shaded from `top` to `bottom` and a darker lip along the bottom edge that reads as the
    button's thickness. y grows downwards here."""
    def pixel(x, y):
        edge = coverage(box_distance(x, y, size, size, radius))
        if edge <= 0:
            return (0, 0, 0, 0)
        inner = coverage(box_distance(x, y, size, size - lip, radius - 2, rim_width))
        body = mix(top, bottom, min(1.0, y / (size - lip)))
        colour = mix(mix(bottom, (0, 0, 0), 0.25), body, inner)
        if y < size - lip:
            ring = coverage(box_distance(x, y, size, size - lip, radius, 0)) - inner
            colour = mix(colour, rim, max(0.0, ring))
        return colour + (int(round(255 * edge)),)

    write_png(os.path.join(ROOT, name + ".png"), size, size, pixel)


# ---- icons: white shapes on clear, tinted by the image that shows them -----------------------

ICON = 96


def shape_icon(name, inside, samples=4):
    """`inside(u, v)` for u, v in 0..1 (v down); each pixel is supersampled for smooth edges."""
    def pixel(x, y):
        hits = 0
        for i in range(samples):
            for j in range(samples):
                u = (x + (i + 0.5) / samples) / ICON
                v = (y + (j + 0.5) / samples) / ICON
                hits += 1 if inside(u, v) else 0
        return (255, 255, 255, int(round(255 * hits / samples ** 2)))

    write_png(os.path.join(ROOT, name + ".png"), ICON, ICON, pixel)


def in_triangle(u, v, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = side((u, v), a, b), side((u, v), b, c), side((u, v), c, a)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def in_rect(u, v, x0, y0, x1, y1):
    return x0 <= u <= x1 and y0 <= v <= y1


def in_circle(u, v, cx, cy, r):
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def in_ring(u, v, cx, cy, r0, r1):
    d = ((u - cx) ** 2 + (v - cy) ** 2) ** 0.5
    return r0 <= d <= r1


ICONS = {
    "icon_left": lambda u, v: in_triangle(u, v, (0.18, 0.5), (0.72, 0.16), (0.72, 0.84)),
    "icon_right": lambda u, v: in_triangle(u, v, (0.82, 0.5), (0.28, 0.16), (0.28, 0.84)),
    "icon_indicator_left": lambda u, v: (in_triangle(u, v, (0.1, 0.5), (0.45, 0.2), (0.45, 0.8))
                                         or in_rect(u, v, 0.44, 0.38, 0.88, 0.62)),
    "icon_indicator_right": lambda u, v: (in_triangle(u, v, (0.9, 0.5), (0.55, 0.2), (0.55, 0.8))
                                          or in_rect(u, v, 0.12, 0.38, 0.56, 0.62)),
    "icon_pause": lambda u, v: in_rect(u, v, 0.28, 0.2, 0.43, 0.8) or in_rect(u, v, 0.57, 0.2,
                                                                              0.72, 0.8),
    # A lamp seen from the side: its round face and three beams.
    "icon_headlight": lambda u, v: ((in_circle(u, v, 0.42, 0.5, 0.26) and u <= 0.44)
                                    or in_rect(u, v, 0.4, 0.24, 0.48, 0.76)
                                    or any(in_rect(u, v, 0.56, y - 0.04, 0.9, y + 0.04)
                                           for y in (0.3, 0.5, 0.7))),
    # A horn: a small box and a flaring bell.
    "icon_horn": lambda u, v: (in_rect(u, v, 0.12, 0.38, 0.34, 0.62)
                               or in_triangle(u, v, (0.3, 0.5), (0.82, 0.16), (0.82, 0.84))),
    "icon_pedal_go": lambda u, v: (in_rect(u, v, 0.3, 0.12, 0.7, 0.88)
                                   and not any(in_rect(u, v, 0.36, y, 0.64, y + 0.06)
                                               for y in (0.24, 0.4, 0.56, 0.72))),
    "icon_pedal_stop": lambda u, v: (in_rect(u, v, 0.16, 0.3, 0.84, 0.7)
                                     and not any(in_rect(u, v, x, 0.38, x + 0.06, 0.62)
                                                 for x in (0.28, 0.44, 0.6))),
    "icon_reverse": lambda u, v: (in_ring(u, v, 0.5, 0.54, 0.22, 0.34) and not (u > 0.5 and v < 0.54)
                                  or in_triangle(u, v, (0.5, 0.06), (0.5, 0.42), (0.76, 0.24))),
    "icon_wheel": lambda u, v: (in_ring(u, v, 0.5, 0.5, 0.3, 0.42) or in_circle(u, v, 0.5, 0.5, 0.1)
                                or in_rect(u, v, 0.12, 0.46, 0.88, 0.54)
                                or in_rect(u, v, 0.46, 0.5, 0.54, 0.88)),
    "icon_tilt": lambda u, v: (in_rect(u, v, 0.3, 0.14, 0.7, 0.86)
                               and not in_rect(u, v, 0.36, 0.22, 0.64, 0.74)),
    "icon_arrows": lambda u, v: (in_triangle(u, v, (0.08, 0.5), (0.42, 0.24), (0.42, 0.76))
                                 or in_triangle(u, v, (0.92, 0.5), (0.58, 0.24), (0.58, 0.76))),
    "icon_gear": lambda u, v: (in_ring(u, v, 0.5, 0.5, 0.16, 0.3)
                               or any(in_circle(u, v, 0.5 + 0.34 * c, 0.5 + 0.34 * s, 0.08)
                                      for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.71, 0.71),
                                                   (-0.71, 0.71), (0.71, -0.71), (-0.71, -0.71)))),
    # The arrow that points the driver at the current target.
    "icon_guide": lambda u, v: (in_triangle(u, v, (0.5, 0.04), (0.1, 0.56), (0.9, 0.56))
                                or in_rect(u, v, 0.34, 0.5, 0.66, 0.94)),
}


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
    rounded_box("ui_button", (255, 255, 255), (205, 205, 215), (255, 255, 255))
    rounded_box("ui_panel", (255, 255, 255), (235, 235, 240), (255, 255, 255), lip=0,
                rim_width=0)
    for name, inside in ICONS.items():
        shape_icon(name, inside)
        write_sprite(name, name)
    # The radius plus the rim: everything that must not stretch.
    for sprite, texture in (("button", "ui_button"), ("level_unlocked", "ui_level_unlocked"),
                            ("level_locked", "ui_level_locked"), ("panel", "ui_panel")):
        write_sprite(sprite, texture, border=34)
    write_sprite("lock", "ui_lock")
    write_sprite("coin", "ui_coin")
    padlock("ui_lock")
    coin("ui_coin")


if __name__ == "__main__":
    main()
