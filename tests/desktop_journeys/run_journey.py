#!/usr/bin/env python3
"""Plays one journey in the real window under Xvfb on a fresh store, then checks its screenshot."""
import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

import check_screenshots

HERE = Path(__file__).resolve().parent
JOURNEYS = ["menu", "career", "parking", "timed", "enemy"]
# Journeys whose script saves the view just before its last step ("screenshot before"), to be
# checked against the end.
WITH_BEFORE = {"career", "parking"}


def play(args, script, shot, store):
    store.mkdir(parents=True, exist_ok=True)
    command = ["timeout", "500", args.xvfb_run, "-a", "-s", "-screen 0 1280x720x24", args.game,
               "--data-dir", str(store), "--window", "1280x720", "--fast", "--quality", args.quality,
               "--script", str(script), "--screenshot", str(shot)]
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
    shot.unlink(missing_ok=True)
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
    return check_screenshots.main(check)


if __name__ == "__main__":
    sys.exit(main())
