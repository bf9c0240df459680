#!/usr/bin/env python3
"""Plays one journey in the real window under Xvfb on a fresh store, then checks its screenshot.
The journey is played again in a portrait and a small landscape window, whose screenshots (and
those of every screen the script names) are checked for being drawn at all and kept to look at."""
import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

import check_screenshots

HERE = Path(__file__).resolve().parent
# The phone shapes besides the reference 1280x720: portrait, and the smallest common landscape.
OTHER_SIZES = ["720x1280", "854x480"]
JOURNEYS = ["menu", "career", "parking", "timed", "enemy", "focus"]
# Journeys whose script saves the view just before its last step ("screenshot before"), to be
# checked against the end.
WITH_BEFORE = {"career", "parking"}


def play(args, script, shot, store, size="1280x720", quality=None):
    store.mkdir(parents=True, exist_ok=True)
    command = ["timeout", "500", args.xvfb_run, "-a", "-s", "-screen 0 1280x1280x24", args.game,
               "--data-dir", str(store), "--window", size, "--fast", "--quality",
               quality or args.quality, "--script", str(script), "--screenshot", str(shot)]
    if args.assets:
        command += ["--assets", args.assets]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        print(f"{script.name}: the game exited with {result.returncode}", file=sys.stderr)
    return result.returncode == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("journey", choices=JOURNEYS)
    parser.add_argument("--xvfb-run", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--out", required=True, help="folder for the screenshots")
    parser.add_argument("--assets")
    # The journeys draw at a fixed tier: one measured on a busy machine would change the pictures.
    parser.add_argument("--quality", choices=["low", "high"], default="high")
    args = parser.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    script = HERE / f"{args.journey}.scn"
    shot = out / f"{args.journey}.png"
    for old in out.glob(f"{args.journey}[-@.]*png"):
        old.unlink()
    check = [args.journey, str(shot)]
    if args.assets:
        check += ["--assets", args.assets]
    before = out / f"{args.journey}-before.png"
    before.unlink(missing_ok=True)
    with tempfile.TemporaryDirectory() as store:
        if not play(args, script, shot, Path(store)):
            return 1
        if args.journey in WITH_BEFORE:
            check += ["--before", str(before)]
        if check_screenshots.main(check) != 0:
            return 1
        for size in OTHER_SIZES:
            other = out / f"{args.journey}@{size}.png"
            # These pictures are for the layout, which no tier changes: the cheap tier keeps the
            # journeys short.
            if not play(args, script, other, Path(store) / size, size, "low"):
                return 1
            if not all_drawn(other, out.glob(f"{args.journey}@{size}-*.png")):
                return 1
    return 0


def all_drawn(last, screens):
    """The journey's end is a full scene; a screen on the way may be as plain as a loading
    panel, but not one flat colour."""
    problems = [f"{last}: {p}" for p in check_screenshots.check_not_blank(
        check_screenshots.read_png(last))]
    for shot in sorted(screens):
        problems += [f"{shot}: {p}" for p in check_screenshots.check_not_blank(
            check_screenshots.read_png(shot), min_colours=8, min_stddev=3.0)]
    for problem in problems:
        print(problem, file=sys.stderr)
    return not problems


if __name__ == "__main__":
    sys.exit(main())
