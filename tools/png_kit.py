"""PNG encoding for the texture generators (standard library only, deterministic bytes)."""
import struct
import zlib


def png_bytes(width, height, pixel, alpha=True, srgb=False):
    """pixel(x, y) -> (r, g, b, a) or (r, g, b), each 0-255; y grows downwards.

    srgb adds the chunk that says the colours are sRGB, which is what a loader assumes anyway.
    """
    rows = bytearray()
    channels = 4 if alpha else 3
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y)[:channels])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    extra = chunk(b"sRGB", b"\x00") if srgb else b""
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
