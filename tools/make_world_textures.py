#!/usr/bin/env python3
"""Writes the world's textures to assets/textures/: asphalt, road markings, pavement, grass and
the numbered parking bays. RGB PNGs in sRGB; every texture but the bays tiles seamlessly.

Standard library only; deterministic (seeded noise), so the committed files can be checked:
tools/make_world_textures.py [--check | --out DIR]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import asset_check  # noqa: E402
from png_kit import png_bytes  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")
SIZE = 256


class Noise:
    """Tileable value noise: a random lattice wrapped at `cells`, smoothly interpolated."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        """u, v in 0..1 (wrapping)."""
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        g, n = self.grid, self.cells
        a, b = g[y0 % n][x0 % n], g[y0 % n][(x0 + 1) % n]
        c, d = g[(y0 + 1) % n][x0 % n], g[(y0 + 1) % n][(x0 + 1) % n]
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fractal(seed, octaves=(4, 8, 16, 32, 64)):
    layers = [Noise(f"{seed}-{cells}", cells) for cells in octaves]
    weights = [0.5 ** k for k in range(len(layers))]
    total = sum(weights)

    def at(u, v):
        return sum(w * layer.at(u, v) for w, layer in zip(weights, layers)) / total
    return at


def shade(colour, f):
    return tuple(max(0, min(255, int(round(c * f)))) for c in colour)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def asphalt_at(seed="asphalt"):
    """The asphalt surface as a function of u, v: mottled grey with light and dark grit."""
    mottle = fractal(seed)
    grit = random.Random(seed + "-grit")
    flecks = {(grit.randrange(SIZE), grit.randrange(SIZE)): grit.choice((0.75, 1.3))
             for _ in range(1800)}

    def at(x, y):
        f = 0.8 + 0.4 * mottle(x / SIZE, y / SIZE)
        f *= flecks.get((x, y), 1.0)
        return shade((78, 80, 84), f)
    return at


def worn(paint, base, x, y, wear):
    """Road paint with the asphalt showing through where traffic has worn it."""
    return mix(paint, base, 0.35 * wear(x / SIZE, y / SIZE))


def asphalt():
    return png_bytes(SIZE, SIZE, asphalt_at(), alpha=False, srgb=True)


def road_lanes():
    """One road across u (two lanes), repeating along v: solid edge lines, a dashed centre line."""
    base, wear = asphalt_at("road"), fractal("road-wear", (16, 32))

    def pixel(x, y):
        b = base(x, y)
        u = x / SIZE
        edge = 0.03 <= u <= 0.05 or 0.95 <= u <= 0.97
        centre = abs(u - 0.5) <= 0.012 and (y // (SIZE // 2)) == 0
        return worn((235, 235, 228), b, x, y, wear) if edge or centre else b
    return png_bytes(SIZE, SIZE, pixel, alpha=False, srgb=True)


def zebra():
    """A zebra crossing: bars across u, the width of the road, on asphalt."""
    base, wear = asphalt_at("zebra"), fractal("zebra-wear", (16, 32))

    def pixel(x, y):
        b = base(x, y)
        bar = (x // (SIZE // 8)) % 2 == 0 and 0.12 <= y / SIZE <= 0.88
        return worn((240, 240, 236), b, x, y, wear) if bar else b
    return png_bytes(SIZE, SIZE, pixel, alpha=False, srgb=True)


def pavement():
    """Square paving slabs, four to a tile, each a little different, with dark joints."""
    tone = random.Random("slabs")
    slabs = [[0.9 + 0.16 * tone.random() for _ in range(4)] for _ in range(4)]
    grain = fractal("pavement", (8, 32, 64))

    def pixel(x, y):
        cell = SIZE // 4
        if x % cell < 2 or y % cell < 2:
            return (120, 118, 112)
        f = slabs[y // cell][x // cell] * (0.88 + 0.24 * grain(x / SIZE, y / SIZE))
        return shade((182, 180, 172), f)
    return png_bytes(SIZE, SIZE, pixel, alpha=False, srgb=True)


def grass():
    """Lawn: patches of lighter and darker green with short streaks like blades."""
    patches, blades = fractal("grass"), Noise("blades", 64)

    def pixel(x, y):
        p = patches(x / SIZE, y / SIZE)
        streak = blades.at(x / SIZE * 4 % 1.0, y / SIZE)
        f = 0.75 + 0.35 * p + 0.15 * (streak - 0.5)
        return shade(mix((78, 128, 58), (104, 150, 66), p), f)
    return png_bytes(SIZE, SIZE, pixel, alpha=False, srgb=True)


# Seven-segment digits as painted on bays: segments a..g lit per digit.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg",
            "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit_lit(ch, u, v, t=0.24):
    """Whether (u, v) in a 1 x 2 digit cell lies on a lit segment of `ch`."""
    bars = {"a": (0, 0, 1, t), "d": (0, 2 - t, 1, 2), "g": (0, 1 - t / 2, 1, 1 + t / 2),
            "f": (0, 0, t, 1), "b": (1 - t, 0, 1, 1), "e": (0, 1, t, 2), "c": (1 - t, 1, 1, 2)}
    return any(x0 <= u <= x1 and y0 <= v <= y1 for s, (x0, y0, x1, y1) in bars.items()
               if s in SEGMENTS[ch])


def parking_bay(number, width=128, height=256):
    """One bay seen from above, its open end at the top (v = 0): side and back lines, a number."""
    base, wear = asphalt_at(f"bay{number}"), fractal(f"bay-wear{number}", (16, 32))
    text = str(number)
    dw, dh, gap = 36, 72, 10
    total = len(text) * dw + (len(text) - 1) * gap
    x0, y0 = (width - total) // 2, 40

    def pixel(x, y):
        b = base(x % SIZE, y % SIZE)
        line = x < 2 or x >= width - 2 or y >= height - 8
        mark = False
        if y0 <= y < y0 + dh and x0 <= x < x0 + total:
            k, off = divmod(x - x0, dw + gap)
            mark = off < dw and digit_lit(text[k], off / dw, 2 * (y - y0) / dh)
        return worn((240, 240, 236), b, x % SIZE, y % SIZE, wear) if line or mark else b
    return png_bytes(width, height, pixel, alpha=False, srgb=True)


def producers():
    out = {"asphalt": asphalt, "road_lanes": road_lanes, "road_zebra": zebra,
           "pavement": pavement, "grass": grass}
    for n in range(1, 13):
        out[f"parking_bay_{n:02d}"] = lambda n=n: parking_bay(n)
    return out


if __name__ == "__main__":
    # The menu's textures share this folder, so files this script does not make are left alone.
    sys.exit(asset_check.run(sys.argv[1:], ROOT, ".png", producers(), owns_folder=False))
