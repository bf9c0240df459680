#!/usr/bin/env python3
"""Draws the web app's home-screen icons (a limousine-pink tile with confetti and a white ring)
into the given folder: icon-192.png and icon-512.png, plain PNGs made with zlib alone."""
import math
import struct
import sys
import zlib
from pathlib import Path

TOP = (217, 70, 122)
BOTTOM = (91, 42, 134)
CONFETTI = [(255, 224, 102), (120, 220, 255), (255, 255, 255), (140, 255, 160)]


def pixel(x, y, size):
    u, v = x / size, y / size
    t = (u + v) / 2
    colour = [round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM)]
    # A white wedding ring in the middle.
    r = math.hypot(u - 0.5, v - 0.55)
    if 0.17 < r < 0.23:
        colour = [255, 255, 255]
    # Confetti: small squares on a fixed grid, skipping the ring's middle.
    cell = 0.125
    i, j = int(u / cell), int(v / cell)
    fu, fv = u / cell - i, v / cell - j
    if (i * 7 + j * 3) % 5 == 0 and 0.3 < fu < 0.62 and 0.3 < fv < 0.62 and r > 0.26:
        colour = list(CONFETTI[(i + j) % len(CONFETTI)])
    return bytes(colour + [255])


def png(size):
    rows = b"".join(b"\0" + b"".join(pixel(x, y, size) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        target = out / f"icon-{size}.png"
        data = png(size)
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


if __name__ == "__main__":
    main()
