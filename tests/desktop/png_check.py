"""Reads the PNG screenshots of confetti-drive (8-bit RGB or RGBA, not interlaced) with the
standard library alone, and says whether they show something."""
import struct
import zlib


class Image:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def pixel(self, x, y):
        """(r, g, b) at column x, row y counted from the top."""
        row = self.rows[y]
        i = x * self.channels
        return row[i], row[i + 1], row[i + 2]

    def colours(self, box=None, step=2):
        """How often each colour occurs in box (x0, y0, x1, y1), sampling every `step` pixels."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        counts = {}
        for y in range(y0, y1, step):
            for x in range(x0, x1, step):
                c = self.pixel(x, y)
                counts[c] = counts.get(c, 0) + 1
        return counts


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace is read")
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 255
        rows.append(line)
        previous = line
    return Image(width, height, channels, rows)


def blank_reason(image, box=None):
    """Why the image (or a box of it) looks blank, or None when it shows something."""
    counts = image.colours(box)
    total = sum(counts.values())
    if len(counts) < 16:
        return f"only {len(counts)} colours"
    top = max(counts.values())
    if top > 0.9 * total:
        return f"one colour covers {100 * top // total}% of it"
    return None


def differs(image, box_a, box_b, threshold=20.0):
    """True when the mean colours of two boxes differ by more than `threshold` (0..441)."""
    def mean(box):
        counts = image.colours(box)
        n = sum(counts.values())
        return [sum(c[k] * m for c, m in counts.items()) / n for k in range(3)]
    a, b = mean(box_a), mean(box_b)
    return sum((a[k] - b[k]) ** 2 for k in range(3)) ** 0.5 > threshold
