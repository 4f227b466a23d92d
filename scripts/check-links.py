#!/usr/bin/env python3
"""Checks that each of the built libraries uses only its own symbols and those of the libraries
below it: every undefined symbol of a library that one of our libraries defines must be defined
in itself or lower. The order is the platform's (engine core, physics, media, tables,
framework, profile), then the game's layers of cmake/layers.txt, then the app library.
Prints LIBRARY: SYMBOL (defined only in UPPER) for each use of an upper library; exits 1 if any.
Usage: scripts/check-links.py BUILD_DIR
"""
import os
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
if len(sys.argv) != 2:
    sys.exit(__doc__.strip().splitlines()[-1])
build = sys.argv[1]
order = ["ls_engine_core", "ls_engine_physics", "ls_engine_media", "ls_tables", "ls_framework",
         "ls_profile"]
for line in open(os.path.join(root, "cmake", "layers.txt")):
    words = line.split("#", 1)[0].split()
    if words:
        order.append(words[0])
order.append("ls_game")


def symbols(lib, flag):
    out = subprocess.run(["nm", flag, "--format=posix", lib], capture_output=True, text=True,
                         check=True).stdout
    result = set()
    for line in out.splitlines():
        parts = line.split()
        # "name type [value size]"; members start with "lib.a[file.o]:"
        if len(parts) >= 2 and not parts[0].endswith(":"):
            if flag == "--defined-only" and parts[1] in "UuwVv":
                continue
            result.add(parts[0])
    return result


libs = []
for name in order:
    path = os.path.join(build, f"lib{name}.a")
    if not os.path.exists(path):
        sys.exit(f"check-links: {path} is missing (build {build} first)")
    libs.append((name, symbols(path, "--defined-only"), symbols(path, "--undefined-only")))

defined_by = {}
for i, (name, defined, _) in enumerate(libs):
    for s in defined:
        defined_by.setdefault(s, []).append(i)
found = []
for i, (name, _, undefined) in enumerate(libs):
    for s in sorted(undefined):
        where = defined_by.get(s)
        if where and min(where) > i:
            found.append((name, s, libs[min(where)][0]))
# Readable names: demangled in one call.
readable = subprocess.run(["c++filt"], input="\n".join(s for _, s, _ in found), capture_output=True,
                          text=True).stdout.splitlines() if found else []
bad = [f"{name}: {text} (defined only in {upper})" for (name, _, upper), text in zip(found, readable)]
print("\n".join(bad))
print(f"check-links: {len(bad)} use(s) of an upper library" if bad else
      f"check-links: the {len(libs)} libraries use only themselves and the ones below")
sys.exit(1 if bad else 0)
