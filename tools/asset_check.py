"""Write or check generated asset files: the shared command line of the asset generators.

  GENERATOR                rewrite the files in the generator's folder
  GENERATOR --out DIR      write them into DIR instead
  GENERATOR --check        compare what the generator makes with the committed files, byte for
                           byte; exit 1 naming every file that differs, is missing or is left over
"""
import argparse
import os


def run(argv, folder, ext, producers, owns_folder=True):
    """producers: {name: () -> bytes}; files are folder/name + ext.

    owns_folder: every file with that extension in the folder comes from this generator, so a
    file it no longer makes is reported too.
    """
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--out", default=folder)
    args = parser.parse_args(argv)
    if args.check:
        return check(args.out, ext, producers, owns_folder)
    os.makedirs(args.out, exist_ok=True)
    for name, produce in producers.items():
        with open(os.path.join(args.out, name + ext), "wb") as f:
            f.write(produce())
    return 0


def check(folder, ext, producers, owns_folder):
    faults = []
    for name, produce in producers.items():
        path = os.path.join(folder, name + ext)
        if not os.path.exists(path):
            faults.append(f"{path}: missing")
            continue
        with open(path, "rb") as f:
            if f.read() != produce():
                faults.append(f"{path}: differs from its generator")
    present = [f for f in os.listdir(folder) if f.endswith(ext)] if owns_folder else []
    faults += [f"{os.path.join(folder, f)}: not made by the generator" for f in sorted(present)
               if f[:-len(ext)] not in producers]
    for fault in faults:
        print(fault)
    if faults:
        print("re-run the generator and commit its output")
    return 1 if faults else 0
