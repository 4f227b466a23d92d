#!/usr/bin/env python3
"""Draws the UI sprites as anti-aliased PNGs: the joystick's base and thumb, the currency icons
(coin, diamond, energy), the rounded button, the round "add" button, the reminder dot, the
progress ring and the slot machine's reel window; menusprites.py adds the menus' own.

Every shape is a signed distance (positive inside, in pixels) coloured from one palette (see
docs/art.md) and laid over a soft drop shadow, with a dark ink outline on the icons so they read
on the bright ground as well as on the dark panels. Sizes are those the templates rely on.

Deterministic: running it again writes identical files. Usage: uisprites.py [--out DIR]
"""
import argparse
import math
import os
import struct
import zlib

# The palette (sRGB). Keep docs/art.md in step when a colour changes.
INK = (30, 42, 58)  # outlines
GOLD_RIM = (214, 140, 22)
GOLD_FACE = (255, 210, 63)
GOLD_RING = (236, 170, 30)
GOLD_SHINE = (255, 238, 150)
GEM_LIGHT = (150, 236, 255)
GEM_MID = (62, 193, 245)
GEM_DEEP = (31, 134, 217)
GEM_DARK = (22, 98, 178)
BOLT_LIGHT = (170, 240, 110)
BOLT_MID = (84, 200, 80)
BOLT_DEEP = (38, 140, 60)
GREEN = (67, 182, 73)
GREEN_DEEP = (46, 138, 58)
RED = (255, 77, 77)
WHITE = (255, 255, 255)

SHADOW_ALPHA = 0.30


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


def soft(d, width):
    """A soft edge: 0 well outside, 1 well inside, a smooth ramp `width` pixels wide."""
    t = max(0.0, min(1.0, (d + width) / (2 * width)))
    return t * t * (3 - 2 * t)


def rgba(rgb, alpha):
    return bytes([int(round(rgb[0])), int(round(rgb[1])), int(round(rgb[2])),
                  int(round(255 * max(0.0, min(1.0, alpha))))])


def mixc(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def over(top_rgb, top_a, under_rgb, under_a):
    """Porter-Duff "over" of straight-alpha colours."""
    a = top_a + under_a * (1 - top_a)
    if a <= 0:
        return (0, 0, 0), 0.0
    rgb = tuple((top_rgb[i] * top_a + under_rgb[i] * under_a * (1 - top_a)) / a for i in range(3))
    return rgb, a


def icon(sdf, paint, outline, shadow_offset, shadow_blur):
    """A shape with an ink outline `outline` pixels wide and a soft shadow below it.
    sdf(x, y) is the signed distance of the shape's outer edge; paint(x, y, d) its fill colour
    at a point d pixels inside that edge."""
    def pixel(x, y):
        d = sdf(x, y)
        shadow = SHADOW_ALPHA * soft(sdf(x, y - shadow_offset), shadow_blur)
        if d < -1:
            return rgba((0, 0, 0), shadow)
        rgb = INK if d < outline else paint(x, y, d - outline)
        rgb, a = over(rgb, cover(d), (0, 0, 0), shadow)
        return rgba(rgb, a)
    return pixel


def inside_polygon(x, y, points):
    """Signed distance to a polygon's edge: positive inside, negative outside."""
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


def coin(radius):
    """A gold coin: an ink outline, a deep rim, a bright face with a raised inner ring and a
    highlight at the upper left."""
    r = radius * 0.9

    def paint(x, y, d):
        if d < r * 0.13:
            return GOLD_RIM
        rr = math.hypot(x, y)
        if abs(rr - r * 0.56) < r * 0.06:
            return GOLD_RING
        shine = max(0.0, 1 - math.hypot(x + r * 0.32, y + r * 0.32) / (r * 0.38))
        return mixc(GOLD_FACE, GOLD_SHINE, shine * shine)

    return icon(lambda x, y: r - math.hypot(x, y), paint, radius * 0.07, radius * 0.07, radius * 0.06)


def diamond(half):
    """A cut gem: a flat table above a point; facets lit from the upper left."""
    s = half / 60.0 * 0.92
    gem = [(-30 * s, -38 * s), (30 * s, -38 * s), (56 * s, -12 * s), (0, 48 * s), (-56 * s, -12 * s)]

    def paint(x, y, d):
        if y < -12 * s:  # the crown: table in the middle, bevels either side
            if abs(x) < 16 * s + (y + 38 * s) * 0.6:
                return GEM_LIGHT
            return GEM_MID if x < 0 else GEM_DEEP
        # the pavilion: three facets meeting at the point
        if x < -abs(y + 12 * s) * 0.05 - 18 * s * (1 - (y + 12 * s) / (60 * s)):
            return GEM_MID
        if x > 18 * s * (1 - (y + 12 * s) / (60 * s)):
            return GEM_DARK
        return GEM_DEEP

    return icon(lambda x, y: inside_polygon(x, y, gem), paint, half * 0.07, half * 0.07, half * 0.06)


def energy(half):
    """A lightning bolt, lighter along its upper-left edges."""
    s = half / 60.0 * 0.92
    bolt = [(12 * s, -58 * s), (-36 * s, 8 * s), (-6 * s, 8 * s), (-16 * s, 56 * s), (36 * s, -12 * s),
            (6 * s, -12 * s), (22 * s, -58 * s)]

    def paint(x, y, d):
        if d < 6 * s:
            return BOLT_DEEP
        return BOLT_LIGHT if x + y * 0.3 < -6 * s else BOLT_MID

    return icon(lambda x, y: inside_polygon(x, y, bolt), paint, half * 0.07, half * 0.07, half * 0.06)


def rounded_box(x, y, half_w, half_h, radius):
    qx = abs(x) - (half_w - radius)
    qy = abs(y) - (half_h - radius)
    return -(math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius)


def button(width, height, radius):
    """A white rounded button (tinted by the image colour): a lit top, a darker lip at the
    bottom that gives it depth, and a soft shadow under it."""
    half_w = width / 2 - 4
    body_h = height / 2 - 4  # room for the shadow below
    lip = 5

    def pixel(x, y):
        top = rounded_box(x, y + lip / 2, half_w, body_h - lip / 2, radius)  # the face
        whole = rounded_box(x, y, half_w, body_h, radius)  # face and lip
        shadow = SHADOW_ALPHA * soft(rounded_box(x, y - 4, half_w, body_h, radius), 3)
        if whole < -1:
            return rgba((0, 0, 0), shadow)
        if top > 0:
            # the face: white at the top, falling off gently towards the lip
            t = max(0.0, min(1.0, (y + body_h) / (2 * body_h)))
            grey = 255 - 22 * t * t
        else:
            grey = 168  # the lip
        rgb, a = over((grey, grey, grey), cover(whole), (0, 0, 0), shadow)
        return rgba(rgb, a)

    return pixel


def plus_button(radius):
    """A round green button with a white plus, an ink outline and a shadow."""
    r = radius * 0.9

    def paint(x, y, d):
        arm = r * 0.52
        thick = r * 0.15
        if (abs(x) < thick and abs(y) < arm) or (abs(y) < thick and abs(x) < arm):
            return WHITE
        return GREEN_DEEP if d < r * 0.12 else GREEN

    return icon(lambda x, y: r - math.hypot(x, y), paint, radius * 0.08, radius * 0.07, radius * 0.06)


def dot(radius):
    """The red reminder dot with a white rim."""
    r = radius * 0.92

    def pixel(x, y):
        d = r - math.hypot(x, y)
        rgb = WHITE if d < r * 0.2 else RED
        return rgba(rgb, cover(d))

    return pixel


def reel(half_w, half_h, radius):
    """A white rounded window shaded like a drum: full light across the middle, dimmer towards
    the top and bottom edges, where the cells turn away."""
    def pixel(x, y):
        inside = rounded_box(x, y, half_w, half_h, radius)
        grey = int(255 * (0.45 + 0.55 * math.cos(0.5 * math.pi * min(1.0, abs(y) / half_h))))
        return rgba((grey, grey, grey), cover(inside))
    return pixel


def stick_base(radius):
    """The joystick's ring: a white band with a faint dark edge either side, so it shows on the
    light ground, over a thin translucent fill."""
    band = radius * 0.09

    def pixel(x, y):
        d = radius - math.hypot(x, y)  # inside the outer edge
        if d < -1:
            return rgba((0, 0, 0), 0)
        if d < 1.5:
            return rgba(INK, 0.45 * cover(d))
        if d < band:
            return rgba(WHITE, 1.0)
        if d < band + 1.5:
            return rgba(INK, 0.35)
        return rgba(WHITE, 0.22)

    return pixel


def stick_thumb(radius):
    """The joystick's knob: a white disc with a dark edge and a soft lower shade."""
    def pixel(x, y):
        d = radius - math.hypot(x, y)
        if d < -1:
            return rgba((0, 0, 0), 0)
        if d < 1.5:
            return rgba(INK, 0.5 * cover(d))
        shade = max(0.0, y / radius) * 28
        return rgba((255 - shade, 255 - shade, 255 - shade * 0.6), 1.0)

    return pixel


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "UI", "Sprites"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    import menusprites  # the menus' sprites share this file's shapes, so it loads them from here
    menusprites.write_all(args.out)
    png(os.path.join(args.out, "joystick_base.png"), 256, stick_base(124))
    png(os.path.join(args.out, "joystick_thumb.png"), 64, stick_thumb(30))
    png(os.path.join(args.out, "coin.png"), 128, coin(62))
    png(os.path.join(args.out, "diamond.png"), 128, diamond(62))
    png(os.path.join(args.out, "energy.png"), 128, energy(62))
    png(os.path.join(args.out, "button.png"), 256, button(256, 128, 34), 128)
    png(os.path.join(args.out, "add.png"), 96, plus_button(46))
    png(os.path.join(args.out, "dot.png"), 48, dot(22))
    png(os.path.join(args.out, "ring.png"), 128, disc(62, 12, 0))
    png(os.path.join(args.out, "reel.png"), 128, reel(62, 124, 18), 256)


if __name__ == "__main__":
    main()
