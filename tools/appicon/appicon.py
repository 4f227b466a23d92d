#!/usr/bin/env python3
"""Draws the application icon: a snake closing a loop around a germ, on a grass-green tile.

Deterministic: running it again writes an identical file. Usage: appicon.py [--out FILE] [--size N]
"""
import argparse
import math
import os
import struct
import zlib


def write_png(path, size, pixel):
    """Writes a size x size RGBA image; pixel(x, y) gets coordinates in [-1, 1], y down."""
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(pixel((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1, 2.0 / size))
        rows.append(bytes(row))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(b"".join(rows)), 9))
                + chunk(b"IEND", b""))


def cover(d, px):
    """Coverage of a pixel whose centre lies d inside (positive) an edge, for pixels px wide."""
    return max(0.0, min(1.0, d / px + 0.5))


def over(dst, rgb, alpha):
    """Paints rgb with coverage alpha over dst (r, g, b, a), all in [0, 1]."""
    a = alpha + dst[3] * (1 - alpha)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = [(rgb[i] * alpha + dst[i] * dst[3] * (1 - alpha)) / a for i in range(3)]
    return (mix[0], mix[1], mix[2], a)


def rgb(r, g, b):
    return (r / 255, g / 255, b / 255)


# The snake: segments on a circle, the head where the loop closes on the tail.
SEGMENTS = 11
LOOP_RADIUS = 0.52
SEGMENT_RADIUS = 0.15
BODY = [rgb(120, 200, 70), rgb(90, 170, 50)]
HEAD = rgb(250, 200, 50)
GERM = rgb(220, 70, 90)
TILE = rgb(50, 110, 60)


def segment_centres():
    start = -math.pi / 2 + 0.35
    step = (2 * math.pi - 0.55) / (SEGMENTS - 1)
    return [(LOOP_RADIUS * math.cos(start + i * step), LOOP_RADIUS * math.sin(start + i * step))
            for i in range(SEGMENTS)]


def pixel(x, y, px):
    c = (0.0, 0.0, 0.0, 0.0)
    # A rounded tile.
    half, corner = 0.94, 0.28
    qx, qy = max(abs(x) - (half - corner), 0), max(abs(y) - (half - corner), 0)
    c = over(c, TILE, cover(corner - math.hypot(qx, qy), px))
    # The germ: a body with six short spikes and two eyes.
    angle = math.atan2(y, x)
    r = math.hypot(x, y)
    germ_r = 0.2 + 0.035 * max(0.0, math.cos(6 * angle)) ** 4
    c = over(c, GERM, cover(germ_r - r, px))
    for ex in (-0.07, 0.07):
        c = over(c, (1, 1, 1), cover(0.045 - math.hypot(x - ex, y + 0.03), px))
        c = over(c, (0.1, 0.1, 0.1), cover(0.022 - math.hypot(x - ex, y + 0.025), px))
    # Body segments, tail first, so the head lies on top.
    centres = segment_centres()
    for i, (sx, sy) in enumerate(centres[:-1]):
        d = math.hypot(x - sx, y - sy)
        c = over(c, (0.05, 0.2, 0.05), cover(SEGMENT_RADIUS + 0.02 - d, px) * 0.5)
        c = over(c, BODY[i % 2], cover(SEGMENT_RADIUS - d, px))
    hx, hy = centres[-1]
    d = math.hypot(x - hx, y - hy)
    c = over(c, (0.3, 0.2, 0.0), cover(SEGMENT_RADIUS * 1.25 + 0.02 - d, px) * 0.5)
    c = over(c, HEAD, cover(SEGMENT_RADIUS * 1.25 - d, px))
    for ex, ey in ((-0.05, -0.04), (0.05, -0.04)):
        c = over(c, (0.1, 0.1, 0.1), cover(0.03 - math.hypot(x - hx - ex, y - hy - ey), px))
    return bytes(int(round(v * 255)) for v in c)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "dist", "loopsnake.png"))
    parser.add_argument("--size", type=int, default=256)
    args = parser.parse_args()
    write_png(args.out, args.size, pixel)


if __name__ == "__main__":
    main()
