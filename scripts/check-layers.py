#!/usr/bin/env python3
"""Checks every include line under src/ against the layer order of cmake/layers.txt.

A game folder may include its own headers, those of the folders listed before it and the
platform's. The platform keeps its own rule: engine/ includes only the engine; tables/ and
framework/ only themselves and the engine; profile/ only itself, the tables and the engine.
Prints each include that goes against the order as FILE:LINE: INCLUDE (FOLDER may not include
FOLDER) and exits 1 if there is one; --graph prints the include edges between folders instead.
Usage: scripts/check-layers.py [--graph] [SRC_DIR]
"""
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
args = [a for a in sys.argv[1:] if a != "--graph"]
graph = "--graph" in sys.argv[1:]
src = args[0] if args else os.path.join(root, "src")
layers_file = os.path.join(root, "cmake", "layers.txt")

order = []  # game folders, lowest first
for n, line in enumerate(open(layers_file), 1):
    words = line.split("#", 1)[0].split()
    if not words:
        continue
    if len(words) < 2:
        sys.exit(f"{layers_file}:{n}: a library line needs a name and at least one folder")
    order.extend(words[1:])
rank = {f: i for i, f in enumerate(order)}
platform = {
    "engine": {"engine"},
    "tables": {"engine", "tables"},
    "framework": {"engine", "framework"},
    "profile": {"engine", "tables", "profile"},
}


def folder(path):
    """The layer folder a path under src/ belongs to (the longest listed prefix)."""
    parts = path.split("/")[:-1]
    for k in range(len(parts), 0, -1):
        f = "/".join(parts[:k])
        if f in rank:
            return f
    return parts[0] if parts and parts[0] in platform else None


include = re.compile(r'\s*#\s*include\s+"([^"]+)"')
bad = []
unplaced = set()
edges = {}
for d, _, files in sorted(os.walk(src)):
    for name in sorted(files):
        if not name.endswith((".h", ".cpp")):
            continue
        rel = os.path.relpath(os.path.join(d, name), src)
        own = folder(rel)
        if own is None:
            unplaced.add(os.path.dirname(rel))
            continue
        for n, line in enumerate(open(os.path.join(d, name), errors="replace"), 1):
            m = include.match(line)
            if not m or not os.path.exists(os.path.join(src, m.group(1))):
                continue  # a system header or one beside the file
            other = folder(m.group(1))
            if other is None or other == own:
                continue
            edges.setdefault((own, other), []).append(f"{rel}:{n}")
            if own in platform:
                ok = other in platform[own]
            else:
                ok = other in platform or rank.get(other, len(order)) < rank[own]
            if not ok:
                bad.append(f"{rel}:{n}: {m.group(1)} ({own} may not include {other})")

if graph:
    for (a, b), where in sorted(edges.items()):
        print(f"{a} -> {b} ({len(where)}: {where[0]}{' ...' if len(where) > 1 else ''})")
    sys.exit(0)
for u in sorted(unplaced):
    bad.append(f"src/{u}: folder has no place in {os.path.relpath(layers_file, root)}")
print("\n".join(bad))
print(f"check-layers: {len(bad)} include(s) against the layer order" if bad else
      f"check-layers: every include of {src} follows the layer order")
sys.exit(1 if bad else 0)
