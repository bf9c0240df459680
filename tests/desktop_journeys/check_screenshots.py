#!/usr/bin/env python3
"""Checks the desktop journeys' screenshots: drawn at all, the HUD over the world, a green bay, the
car's shadow on the road and its brake lights glowing."""
import argparse
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "desktop"))
import png_check  # noqa: E402

CANVAS_W, CANVAS_H = 1280, 720
# Where the world shows between the HUD's controls at 1280x720 (x0, y0, x1, y1; y down).
WORLD_BOX = (300, 260, 940, 560)


def read_png(path):
    """Returns (width, height, rows of (r, g, b) tuples) for an 8-bit RGB or RGBA PNG."""
    image = png_check.read(path)
    return image.width, image.height, [
        [image.pixel(x, y) for x in range(image.width)] for y in range(image.height)]


def check_not_blank(image, min_colours=64, min_stddev=12.0):
    """A drawn frame has many colours and spread; a cleared or one-colour window has neither."""
    _, _, rows = image
    colours = set()
    total = total_sq = count = 0
    for row in rows[::4]:
        for r, g, b in row[::4]:
            colours.add((r >> 3, g >> 3, b >> 3))
            lum = 0.299 * r + 0.587 * g + 0.114 * b
            total += lum
            total_sq += lum * lum
            count += 1
    mean = total / count
    stddev = max(total_sq / count - mean * mean, 0.0) ** 0.5
    problems = []
    if len(colours) < min_colours:
        problems.append(f"only {len(colours)} distinct colours (want {min_colours})")
    if stddev < min_stddev:
        problems.append(f"brightness spread {stddev:.1f} (want {min_stddev})")
    return problems


def prefab_rect(prefab_file, name):
    """The window rect (x0, y0, x1, y1; y down) of a top-level child of a full-screen prefab canvas."""
    root = json.loads(Path(prefab_file).read_text())["object"]
    child = next(c for c in root["children"] if c["name"] == name)
    rect = next(c for c in child["components"] if c["type"] == "RectTransform")
    if rect["anchorMin"] != rect["anchorMax"]:
        raise ValueError(f"{name}: stretched rects are not handled")
    ax, ay = rect["anchorMin"][0] * CANVAS_W, rect["anchorMin"][1] * CANVAS_H
    w, h = rect["sizeDelta"]
    left = ax + rect["anchoredPosition"][0] - rect["pivot"][0] * w
    bottom = ay + rect["anchoredPosition"][1] - rect["pivot"][1] * h
    return round(left), round(CANVAS_H - bottom - h), round(left + w), round(CANVAS_H - bottom)


def mean_colour(image, inside, exclude=None):
    _, _, rows = image
    x0, y0, x1, y1 = inside
    sums, n = [0, 0, 0], 0
    for y in range(max(y0, 0), min(y1, len(rows))):
        for x in range(max(x0, 0), min(x1, len(rows[y]))):
            if exclude and exclude[0] <= x < exclude[2] and exclude[1] <= y < exclude[3]:
                continue
            for i, v in enumerate(rows[y][x]):
                sums[i] += v
            n += 1
    return [s / n for s in sums]


def check_button_stands_out(image, rect, band=16, min_distance=40.0):
    """The button's inside differs in mean colour from a band of the frame just around it."""
    width, height, _ = image
    sx, sy = width / CANVAS_W, height / CANVAS_H
    inner = (round(rect[0] * sx), round(rect[1] * sy), round(rect[2] * sx), round(rect[3] * sy))
    # The inside is shrunk a little so that anti-aliased edges count for neither side.
    core = (inner[0] + 4, inner[1] + 4, inner[2] - 4, inner[3] - 4)
    outer = (inner[0] - band, inner[1] - band, inner[2] + band, inner[3] + band)
    inside = mean_colour(image, core)
    around = mean_colour(image, outer, exclude=inner)
    distance = sum((a - b) ** 2 for a, b in zip(inside, around)) ** 0.5
    if distance < min_distance:
        return [f"button {inner} mean {fmt(inside)} vs around {fmt(around)}: distance "
                f"{distance:.1f} (want {min_distance})"]
    return []


def count_green(image):
    """Pixels of a saturated green, as the parked bay's marking; the lot's grass is far duller."""
    _, _, rows = image
    return sum(1 for row in rows for r, g, b in row if g >= 200 and r <= 90 and b <= 90)


def check_green_bay(image, before=None, min_pixels=4000):
    """`min_pixels` counts in a 1280 x 720 frame; a smaller screen needs as large a share of it."""
    problems = []
    min_pixels = round(min_pixels * image[0] * image[1] / (CANVAS_W * CANVAS_H))
    green = count_green(image)
    if green < min_pixels:
        problems.append(f"{green} strongly green pixels (want {min_pixels})")
    if before is not None:
        was = count_green(before)
        if green < was + min_pixels:
            problems.append(f"{green} strongly green pixels after parking, {was} before")
    return problems


def count_red(image, box=WORLD_BOX):
    """Pixels of a saturated red, as lit brake lights: the world's reds (roofs, cars) are duller."""
    _, _, rows = image
    x0, y0, x1, y1 = box
    return sum(1 for row in rows[y0:y1] for r, g, b in row[x0:x1] if r >= 200 and g <= 90 and b <= 90)


def check_brake_lights(image, before, min_pixels=400):
    lit, unlit = count_red(image), count_red(before)
    if lit < unlit + min_pixels:
        return [f"{lit} strongly red pixels with the brake held, {unlit} before (want "
                f"{min_pixels} more)"]
    return []


def luminance(colour):
    r, g, b = colour
    return 0.299 * r + 0.587 * g + 0.114 * b


def check_car_shadow(image, ratio=0.6):
    """The chase camera holds the car in the middle of the screen: the road seen under its rear,
    between the wheels, lies in the car's shadow and so is much darker than the road to either
    side at the same height, which the sun lights."""
    darkest, at = None, None
    for y in range(430, 540, 5):
        lum = luminance(mean_colour(image, (605, y, 675, y + 10)))
        if darkest is None or lum < darkest:
            darkest, at = lum, y
    road = (luminance(mean_colour(image, (380, at, 480, at + 10))) +
            luminance(mean_colour(image, (800, at, 900, at + 10)))) / 2
    if darkest > road * ratio:
        return [f"under the car (y {at}) brightness {darkest:.0f} vs the road beside it "
                f"{road:.0f}: no shadow (want below {ratio} of it)"]
    return []


def count_focus_ring(image):
    """Pixels of the keyboard focus ring's amber; the pause panel holds no such colour."""
    _, _, rows = image
    return sum(1 for row in rows for r, g, b in row if r >= 235 and 190 <= g <= 225 and b <= 60)


def check_focus_ring(image, min_pixels=1500):
    ring = count_focus_ring(image)
    if ring < min_pixels:
        return [f"{ring} pixels of the focus ring's colour (want {min_pixels})"]
    return []


def fmt(colour):
    return "(" + ", ".join(f"{v:.0f}" for v in colour) + ")"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("kind", choices=["menu", "career", "parking", "timed", "enemy", "focus"])
    parser.add_argument("png")
    parser.add_argument("--before", help="parking: the same view before the car is in the bay")
    parser.add_argument("--button", nargs=4, type=float, metavar=("LEFT", "TOP", "RIGHT", "BOTTOM"),
                        help="career: the pause button in the image's pixels, for a window whose "
                             "shape is not the canvas's (the HUD then keeps to the window's edges)")
    parser.add_argument("--assets", default=str(Path(__file__).resolve().parents[2] / "assets"))
    args = parser.parse_args(argv)
    image = read_png(args.png)
    problems = check_not_blank(image)
    if args.kind == "career":
        if args.button:
            sx, sy = CANVAS_W / image[0], CANVAS_H / image[1]
            left, top, right, bottom = args.button
            rect = (left * sx, top * sy, right * sx, bottom * sy)
        else:
            rect = prefab_rect(Path(args.assets) / "prefabs" / "dashboard.json", "Pause")
        problems += check_button_stands_out(image, rect)
        if args.before:
            before = read_png(args.before)
            problems += [f"before: {p}" for p in check_not_blank(before)]
            problems += [f"before: {p}" for p in check_car_shadow(before)]
            problems += check_brake_lights(image, before)
    elif args.kind == "parking":
        before = read_png(args.before) if args.before else None
        if before is not None:
            problems += [f"before: {p}" for p in check_not_blank(before)]
        problems += check_green_bay(image, before)
    elif args.kind == "focus":
        problems += check_focus_ring(image)
    for problem in problems:
        print(f"{args.png}: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
