#!/usr/bin/env python3
"""Plays every scenario script with the native runner and with the WebAssembly one under node and
fails where their output or exit code differ, or where a script fails: the browser build must
play the game as the desktop does.

  compare_runners.py --native build/dev/confetti-run --web build/web/confetti-run.js SCRIPT..."""
import argparse
import difflib
import subprocess
import sys
from pathlib import Path


def play(command, script):
    done = subprocess.run([*command, str(script)], capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout + done.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--native", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("scripts", nargs="+", type=Path)
    args = parser.parse_args()
    differ = 0
    for script in args.scripts:
        native = play([args.native], script)
        web = play(["node", "--no-experimental-fetch", args.web], script)
        if native[0] != 0:
            differ += 1
            print(f"{script.name}: exit {native[0]}\n{native[1]}")
        elif native != web:
            differ += 1
            print(f"{script.name}: exit {native[0]} native, {web[0]} web")
            sys.stdout.writelines(difflib.unified_diff(
                native[1].splitlines(True), web[1].splitlines(True), "native", "web", n=1))
    print(f"{len(args.scripts) - differ} of {len(args.scripts)} scenarios play the same, and pass")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
