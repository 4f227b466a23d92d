#!/usr/bin/env python3
"""Draws the round UI sprites (the joystick's base and thumb) as anti-aliased PNGs.

Deterministic: running it again writes identical files. Usage: uisprites.py [--out DIR]
"""
import argparse
import math
import os
import struct
import zlib


def png(path, size, pixel):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(pixel(x + 0.5 - size / 2, y + 0.5 - size / 2))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def disc(radius, ring, inner_alpha):
    """A white disc: a solid ring of width `ring` and a fill of `inner_alpha` inside it."""
    def pixel(x, y):
        d = math.hypot(x, y)
        edge = max(0.0, min(1.0, radius - d + 0.5))
        alpha = 255 if d > radius - ring else inner_alpha
        return bytes([255, 255, 255, int(alpha * edge)])
    return pixel


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "UI", "Sprites"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    png(os.path.join(args.out, "joystick_base.png"), 128, disc(62, 6, 70))
    png(os.path.join(args.out, "joystick_thumb.png"), 64, disc(30, 30, 255))


if __name__ == "__main__":
    main()
