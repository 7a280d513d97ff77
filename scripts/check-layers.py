#!/usr/bin/env python3
"""Checks that every include in src/ follows the layer table in src/layers.txt, and that the
README's Layout section shows the same table.

A file in src/<folder>/ may include headers of its own folder and of folders in lower layers;
an include of a folder beside it or above it is reported as FILE:LINE with the include and the
two layers, and the check exits 1. Usage: check-layers.py [ROOT] (the checkout by default)."""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z_]+)/[^"]+"')


def read_table(root):
    layers, lines = {}, []
    for raw in (root / "src" / "layers.txt").read_text(encoding="utf-8").splitlines():
        if raw.startswith("#") or ":" not in raw:
            continue
        lines.append(raw.strip())
        for folder in raw.split(":", 1)[0].split():
            layers[folder] = len(lines) - 1
    return layers, lines


def readme_table(root):
    text = (root / "README.md").read_text(encoding="utf-8")
    section = text.split("## Layout", 1)[1].split("\n## ", 1)[0] if "## Layout" in text else ""
    return [l.strip() for l in section.splitlines() if re.match(r"^\s*[a-z_ ]+:\s", l)]


def check(root):
    layers, table = read_table(root)
    faults = []

    if readme_table(root) != table:
        faults.append("README.md: the Layout section's layer table differs from src/layers.txt")

    src = root / "src"
    for folder_path in sorted(p for p in src.iterdir() if p.is_dir()):
        folder = folder_path.name
        if folder not in layers:
            faults.append(f"src/{folder}: not in the layer table (src/layers.txt)")
            continue
        for path in sorted(folder_path.rglob("*")):
            if path.suffix not in (".h", ".cpp", ".in"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target == folder or target not in layers or layers[target] < layers[folder]:
                    continue
                where = "beside" if layers[target] == layers[folder] else "above"
                faults.append(f"{path.relative_to(root)}:{number}: {line.strip()}: {folder} (layer "
                              f"{layers[folder] + 1}) may not include {target} (layer {layers[target] + 1}, {where} it)")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer table")
        return 1
    print("Every include in src/ follows the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
