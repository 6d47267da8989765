#!/usr/bin/env python3
"""Checks that the source folders depend one way.

Every folder below src/ has a place in LAYERS; a file may include headers of
its own folder and of folders listed before its own, never of one listed
after it. So the folders cannot include each other in a circle. A folder
that is not listed, an include that names no file and a relative include
fail too, so a new folder is placed on purpose.

Usage: check-folders.py [source root]   (default: the folder above tools/)
"""
import os
import re
import sys

# Lowest first. The core is the program without a window; ui/base holds
# what every page is built from, ui/platform the desktop's services,
# ui/frame the main window that holds the pages, app the composition root.
LAYERS = [
    "core/base",
    "core/words",
    "core/lookup",
    "core/ecdict",
    "core/speech",
    "core/srs",
    "core/study",
    "core/tips",
    "ui/base",
    "ui/platform",
    "ui/speech",
    "ui/study",
    "ui/words",
    "ui/lookup",
    "ui/options",
    "ui/windows",
    "ui/frame",
    "app",
    "webengine",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """The layer a path below src/ belongs to: the longest listed prefix."""
    best = None
    for layer in LAYERS:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def check(root):
    src = os.path.join(root, "src")
    rank = {layer: i for i, layer in enumerate(LAYERS)}
    faults = []
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".inl")):
                continue
            path = os.path.relpath(os.path.join(dirpath, name), src)
            own = folder_of(path)
            if own is None:
                faults.append(f"src/{path}: its folder has no place in the folder order")
                continue
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if target.endswith(".moc"):
                    continue  # made by moc from the file itself
                line = text.count("\n", 0, match.start()) + 1
                where = f"src/{path}:{line}"
                if not os.path.exists(os.path.join(src, target)):
                    faults.append(f'{where}: "{target}" is not a path below src/')
                    continue
                theirs = folder_of(target)
                if theirs is None:
                    faults.append(f'{where}: "{target}" is in a folder with no place in the order')
                elif rank[theirs] > rank[own]:
                    faults.append(f'{where}: {own} includes "{target}" of {theirs}, a folder above it')
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the folder order (tools/check-folders.py)")
        return 1
    print("folders depend one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
