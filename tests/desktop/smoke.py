#!/usr/bin/env python3
"""The desktop game under a virtual display: starts with the player's store open, draws 30
frames, saves a screenshot that shows something, and says in one line that it needs a display
when there is none."""
import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_check  # noqa: E402

# Where the world shows at 1280x720: below the banner, between the controls at the sides.
WORLD_BOX = (300, 260, 940, 560)


def draw_frames(args, env, options, shot):
    """Runs the game for 30 frames with `options`; the problems with its screenshot."""
    if os.path.exists(shot):
        os.remove(shot)
    game = [args.game] + options + ["--frames", "30", "--window", "1280x720", "--screenshot", shot,
                                    "--frame-stats", "--data-dir", os.path.join(args.out, "data")]
    run = subprocess.run([args.xvfb_run, "-a", "-s", "-screen 0 1280x720x24"] + game, env=env,
                         capture_output=True, text=True, timeout=90)
    sys.stdout.write(run.stdout)
    if run.returncode != 0:
        return [f"the game exited with {run.returncode}: {run.stderr.strip()[-2000:]}"]
    if not os.path.exists(shot):
        return ["no screenshot was written"]
    image = png_check.read(shot)
    if (image.width, image.height) != (1280, 720):
        return [f"the screenshot is {image.width}x{image.height}, not 1280x720"]
    reason = png_check.blank_reason(image)
    if reason:
        return [f"the screenshot looks blank: {reason}"]
    # The HUD alone is colourful enough to pass above: the world must show between its buttons.
    reason = png_check.blank_reason(image, WORLD_BOX)
    return [f"no world drawn under the HUD {WORLD_BOX}: {reason}"] if reason else []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--xvfb-run", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    shot = os.path.join(args.out, "smoke.png")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
    # Under the sanitizers: D-Bus and the GL driver keep allocations past exit that are not ours.
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    failures = []

    # The store of an earlier run must not stand in for the one this run opens.
    store = os.path.join(args.out, "data", "prefs.db")
    shutil.rmtree(os.path.dirname(store), ignore_errors=True)
    failures += draw_frames(args, env, ["--assets", os.path.join(args.assets, "desktop_demo"),
                                        "--scene", "0"], shot)
    if not os.path.exists(store):
        failures.append(f"the game opened no store at {store}")
    # Phones and browsers give OpenGL ES 3.0: the same shaders must compile and draw the real
    # career town there.
    failures += [f"OpenGL ES: {f}" for f in draw_frames(
        args, env, ["--gles", "--scene", "2"], os.path.join(args.out, "smoke_gles.png"))]

    # A script played in the window: the interstitial it opens covers the middle of the screen.
    scripted = os.path.join(args.out, "script.png")
    if os.path.exists(scripted):
        os.remove(scripted)
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "demo_ads.scn")
    run = subprocess.run([args.xvfb_run, "-a", "-s", "-screen 0 1280x720x24", args.game, "--assets",
                          os.path.join(args.assets, "desktop_demo"), "--script", script, "--fast",
                          "--screenshot", scripted, "--data-dir", os.path.join(args.out, "data")],
                         env=env, capture_output=True, text=True, timeout=90)
    if run.returncode != 0:
        failures.append(f"the script run exited with {run.returncode}: {run.stdout[-1000:]} "
                        f"{run.stderr.strip()[-1000:]}")
    elif not os.path.exists(scripted):
        failures.append("the script run wrote no screenshot")
    else:
        image = png_check.read(scripted)
        reason = png_check.blank_reason(image)
        if reason:
            failures.append(f"the script's screenshot looks blank: {reason}")
        # The full-screen ad darkens the whole game, corners included.
        r, g, b = image.pixel(5, image.height - 5)
        if r + g + b > 150:
            failures.append(f"no full-screen ad over the game: corner pixel {(r, g, b)}")

    headless_env = {k: v for k, v in env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    headless = subprocess.run([args.game, "--assets", os.path.join(args.assets, "desktop_demo")],
                              env=headless_env, capture_output=True, text=True, timeout=30)
    said = headless.stderr.strip().splitlines()
    if headless.returncode == 0 or len(said) != 1 or "confetti-run" not in said[0]:
        failures.append(f"without a display: exit {headless.returncode}, said {said!r}")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
