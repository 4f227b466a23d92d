#!/usr/bin/env python3
"""Draws the UI sprites as anti-aliased PNGs: the joystick's base and thumb, the currency icons
(coin, diamond, energy), the rounded button, the round "add" button, the reminder dot, the
progress ring and the slot machine's reel window.

Deterministic: running it again writes identical files. Usage: uisprites.py [--out DIR]
"""
import argparse
import math
import os
import struct
import zlib


def png(path, size, pixel, height=None):
    """Writes a size x height RGBA image; pixel(x, y) is asked with the centre as origin."""
    height = height or size
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(size):
            row.extend(pixel(x + 0.5 - size / 2, y + 0.5 - height / 2))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, height, 8, 6, 0, 0, 0)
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


def cover(d):
    """Coverage of a pixel whose centre lies d inside (positive) or outside an edge."""
    return max(0.0, min(1.0, d + 0.5))


def rgba(rgb, alpha):
    return bytes([rgb[0], rgb[1], rgb[2], int(255 * max(0.0, min(1.0, alpha)))])


def coin(radius):
    """A gold coin: a darker rim, a lighter face and a raised inner ring."""
    def pixel(x, y):
        d = math.hypot(x, y)
        if d > radius - radius * 0.16:
            rgb = (196, 128, 24)
        elif abs(d - radius * 0.55) < radius * 0.07:
            rgb = (222, 160, 40)
        else:
            shine = max(0.0, -(x + y) / (2 * radius))
            rgb = (255, int(200 + 40 * shine), int(60 + 80 * shine))
        return rgba(rgb, cover(radius - d))
    return pixel


def diamond(half):
    """A cut gem: a flat top band above a point, light facets left, darker ones right."""
    s = half / 60.0
    gem = [(-30 * s, -34 * s), (30 * s, -34 * s), (58 * s, -8 * s), (0, 56 * s), (-58 * s, -8 * s)]

    def pixel(x, y):
        d = inside_polygon(x, y, gem)
        if y < -8 * s:
            rgb = (150, 235, 255) if x < 0 else (90, 200, 245)
        else:
            rgb = (70, 180, 240) if x < 0 else (30, 130, 220)
        return rgba(rgb, cover(d))
    return pixel


def inside_polygon(x, y, points):
    """Signed distance-like inside test: distance to the nearest edge, negative outside."""
    inside = False
    nearest = float("inf")
    n = len(points)
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        nearest = min(nearest, math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)))
    return nearest if inside else -nearest


def energy(half):
    """A green lightning bolt."""
    s = half / 60.0
    bolt = [(10 * s, -58 * s), (-34 * s, 6 * s), (-4 * s, 6 * s), (-14 * s, 58 * s), (34 * s, -10 * s),
            (4 * s, -10 * s), (18 * s, -58 * s)]

    def pixel(x, y):
        d = inside_polygon(x, y, bolt)
        rgb = (120, 230, 90) if d > 5 * s else (40, 150, 50)
        return rgba(rgb, cover(d))
    return pixel


def rounded_rect(half_w, half_h, radius, border):
    """A white rounded rectangle (tinted by the image colour) with a slightly darker rim."""
    def pixel(x, y):
        qx = abs(x) - (half_w - radius)
        qy = abs(y) - (half_h - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
        grey = 205 if -outside < border else 255
        return rgba((grey, grey, grey), cover(-outside))
    return pixel


def plus_button(radius):
    """A round green button with a white plus."""
    def pixel(x, y):
        d = math.hypot(x, y)
        arm = radius * 0.55
        thick = radius * 0.16
        in_plus = (abs(x) < thick and abs(y) < arm) or (abs(y) < thick and abs(x) < arm)
        rgb = (255, 255, 255) if in_plus else ((60, 170, 60) if d > radius * 0.85 else (90, 200, 80))
        return rgba(rgb, cover(radius - d))
    return pixel


def reel(half_w, half_h, radius):
    """A white rounded window shaded like a drum: full light across the middle, dimmer towards
    the top and bottom edges, where the cells turn away."""
    def pixel(x, y):
        qx = abs(x) - (half_w - radius)
        qy = abs(y) - (half_h - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
        grey = int(255 * (0.45 + 0.55 * math.cos(0.5 * math.pi * min(1.0, abs(y) / half_h))))
        return rgba((grey, grey, grey), cover(-outside))
    return pixel


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "UI", "Sprites"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    png(os.path.join(args.out, "joystick_base.png"), 128, disc(62, 6, 70))
    png(os.path.join(args.out, "joystick_thumb.png"), 64, disc(30, 30, 255))
    png(os.path.join(args.out, "coin.png"), 128, coin(60))
    png(os.path.join(args.out, "diamond.png"), 128, diamond(60))
    png(os.path.join(args.out, "energy.png"), 128, energy(60))
    png(os.path.join(args.out, "button.png"), 256, rounded_rect(124, 60, 36, 8), 128)
    png(os.path.join(args.out, "add.png"), 96, plus_button(44))
    png(os.path.join(args.out, "dot.png"), 48, disc(20, 20, 255))
    png(os.path.join(args.out, "ring.png"), 128, disc(62, 12, 0))
    png(os.path.join(args.out, "reel.png"), 128, reel(62, 124, 18), 256)


if __name__ == "__main__":
    main()
