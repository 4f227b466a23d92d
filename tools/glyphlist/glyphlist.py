#!/usr/bin/env python3
"""Writes the list of characters the shipped game can show, for the UI font atlas.

The list holds every character above ASCII that appears in the text assets (.csv, .json, .txt
under the assets folder: tables, localisation, templates, configuration) and in the string
literals of the C++ sources (texts the code puts on screen). Printable ASCII is always in the
atlas and is left out. Deterministic: running it again writes an identical file.

Usage: glyphlist.py [--assets DIR] [--src DIR] [--out FILE]
"""
import argparse
import os

LIST_PATH = os.path.join("UI", "Glyphs.txt")
PER_LINE = 40
TEXT_EXTENSIONS = (".csv", ".json", ".txt")
SOURCE_EXTENSIONS = (".cpp", ".h")
SKIPPED = {0xFFFD, 0xFEFF}


def walk(root, extensions):
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(extensions):
                yield os.path.join(folder, name)


def string_literals(code):
    """The contents of the string and character literals of C++ code, comments left out."""
    out = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c in "\"'":
            j = i + 1
            while j < n and code[j] != c and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            out.append(code[i + 1 : j])
            i = j + 1
        else:
            i += 1
    return out


def characters(assets, src):
    found = set()
    own = os.path.normpath(os.path.join(assets, LIST_PATH))
    for path in walk(assets, TEXT_EXTENSIONS):
        if os.path.normpath(path) == own:
            continue
        with open(path, "rb") as f:
            found.update(f.read().decode("utf-8", errors="replace"))
    for path in walk(src, SOURCE_EXTENSIONS):
        with open(path, "rb") as f:
            for literal in string_literals(f.read().decode("utf-8", errors="replace")):
                found.update(literal)
    return sorted(c for c in found if ord(c) >= 0x80 and ord(c) not in SKIPPED and ord(c) < 0x110000)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(repo, "assets"))
    parser.add_argument("--src", default=os.path.join(repo, "src"))
    parser.add_argument("--out", default=None, help="default: <assets>/UI/Glyphs.txt")
    args = parser.parse_args()
    chars = characters(args.assets, args.src)
    lines = ["".join(chars[i : i + PER_LINE]) for i in range(0, len(chars), PER_LINE)]
    out = args.out or os.path.join(args.assets, LIST_PATH)
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{out}: {len(chars)} characters")


if __name__ == "__main__":
    main()
