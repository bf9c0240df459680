#!/usr/bin/env python3
"""The Debian package CPack makes of this build, unpacked into a scratch root as dpkg installs it:
its programs print the version, the menu entry and its icon are in place, and the runner plays a
script on the package's own assets rather than on the source tree's."""
import argparse
import glob
import json
import os
import subprocess
import sys
import tempfile

ASSETS = "usr/share/confetti-drive/assets"


def run(command):
    return subprocess.run(command, capture_output=True, text=True, timeout=120)


def make_package(args, work):
    """The .deb CPack writes into `work`, or None with the reason in `failures`."""
    made = run([args.cpack, "--config", args.config, "-B", work])
    debs = glob.glob(os.path.join(work, "*.deb"))
    if made.returncode != 0 or len(debs) != 1:
        sys.stdout.write(made.stdout + made.stderr)
        return None
    return debs[0]


def check_depends(deb):
    """dpkg-shlibdeps names the libraries the programs link; without it a package installs that
    cannot start."""
    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
    wanted = ["libsqlite3", "fonts-dejavu-core"]
    missing = [name for name in wanted if name not in depends]
    return [f"the package does not depend on {missing}: {depends.strip()!r}"] if missing else []


def check_programs(root, programs, version):
    failures = []
    for program in programs:
        said = run([os.path.join(root, "usr/bin", program), "--version"])
        if said.returncode != 0 or said.stdout.strip() != version:
            failures.append(f"{program} --version: exit {said.returncode}, said {said.stdout!r}")
    return failures


def check_menu_entry(root):
    entry = os.path.join(root, "usr/share/applications/confetti-drive.desktop")
    icon = os.path.join(root, "usr/share/icons/hicolor/256x256/apps/confetti-drive.png")
    if not os.path.isfile(entry) or not os.path.isfile(icon):
        return ["no menu entry or no icon"]
    with open(entry, encoding="utf-8") as f:
        lines = set(f.read().splitlines())
    wanted = {"Exec=confetti-drive", "Icon=confetti-drive"}
    return [] if wanted <= lines else [f"the menu entry lacks {sorted(wanted - lines)}"]


def check_own_assets(root, work):
    """The installed runner plays a script; without the package's first scene it cannot."""
    script = os.path.join(work, "start.scn")
    with open(script, "w", encoding="utf-8") as f:
        f.write("load 0\nframes 2\nexpect scene 0\n")
    runner = [os.path.join(root, "usr/bin/confetti-run"), "--quiet", "--memory", script]
    played = run(runner)
    if played.returncode != 0:
        return [f"the installed runner failed: {played.stdout[-1000:]} {played.stderr[-1000:]}"]
    with open(os.path.join(root, ASSETS, "build.json"), encoding="utf-8") as f:
        first = json.load(f)["scenes"][0]["file"]
    os.remove(os.path.join(root, ASSETS, first))
    played = run(runner)
    if played.returncode == 0 or os.path.join(root, ASSETS) not in played.stdout:
        return [f"the installed runner does not read the package's assets: {played.stdout[-1000:]}"]
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--config", required=True, help="the build's CPackConfig.cmake")
    parser.add_argument("--version", required=True)
    parser.add_argument("--game", action="store_true", help="the package holds the window game")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="confetti-deb-") as work:
        deb = make_package(args, work)
        if deb is None:
            print("FAIL: CPack made no package")
            return 1
        root = os.path.join(work, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        programs = ["confetti-run"] + (["confetti-drive"] if args.game else [])
        failures = check_depends(deb) + check_programs(root, programs, args.version)
        if args.game:
            failures += check_menu_entry(root)
        failures += check_own_assets(root, work)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
