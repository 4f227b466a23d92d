"""The menus' own sprites, drawn with the shapes and palette of uisprites.py: one icon per skill
of the shops (hit points, attack, speed, tail speed, pick-up range, daily income), the start
screen's art (the snake closing a loop round a germ on a small stage) and the tutorial's hand.

Each icon is a signed distance (positive inside) built from simple shapes joined with max
(union) and min (intersection), painted flat with a lighter facet towards the upper left, an ink
outline and the soft drop shadow of the other icons, so the rows read like the currency icons.
"""
import math
import os

import uisprites as ui

HEART = (255, 84, 104)
HEART_DEEP = (200, 40, 70)
HEART_SHINE = (255, 190, 196)
STEEL = (214, 226, 238)
STEEL_DEEP = (140, 158, 180)
HILT = (150, 96, 56)
SPEED = (90, 214, 255)
SPEED_DEEP = (30, 140, 220)
SNAKE = (96, 200, 90)
SNAKE_DEEP = (46, 138, 58)
SNAKE_SHINE = (190, 246, 170)
MAGNET = (232, 62, 62)
MAGNET_DEEP = (170, 30, 40)
PAGE = (246, 248, 252)
PAGE_DEEP = (196, 204, 218)


def circle(cx, cy, r):
    return lambda x, y: r - math.hypot(x - cx, y - cy)


def box(cx, cy, half_w, half_h, radius=0.0):
    return lambda x, y: ui.rounded_box(x - cx, y - cy, half_w, half_h, radius)


def capsule(x1, y1, x2, y2, r):
    def d(x, y):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        return r - math.hypot(x - (x1 + t * dx), y - (y1 + t * dy))
    return d


def union(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def polygon(points):
    return lambda x, y: ui.inside_polygon(x, y, points)


def lit(face, deep, shine, rim):
    """A flat face with a deeper rim `rim` pixels wide and a shine towards the upper left."""
    def paint(x, y, d):
        if d < rim:
            return deep
        t = max(0.0, 1 - math.hypot(x + 18, y + 18) / 30)
        return ui.mixc(face, shine, t * t)
    return paint


def finish(shape, paint, half):
    return ui.icon(shape, paint, half * 0.07, half * 0.07, half * 0.06)


def heart(half):
    s = half / 60.0
    lobes = union(circle(-22 * s, -14 * s, 26 * s), circle(22 * s, -14 * s, 26 * s),
                  polygon([(-45 * s, -2 * s), (45 * s, -2 * s), (0, 48 * s)]))
    return finish(lobes, lit(HEART, HEART_DEEP, HEART_SHINE, 5 * s), half)


def sword(half):
    """A short sword pointing to the upper right: blade, cross guard, grip and pommel."""
    s = half / 60.0
    c, k = math.cos(math.radians(45)), math.sin(math.radians(45))

    def rotated(shape):
        # The sword is drawn upright and turned 45 degrees clockwise.
        return lambda x, y: shape(x * c - y * k, x * k + y * c)

    upright = union(polygon([(-9 * s, 14 * s), (-9 * s, -38 * s), (0, -54 * s), (9 * s, -38 * s), (9 * s, 14 * s)]),
                    box(0, 18 * s, 26 * s, 6 * s, 4 * s), box(0, 34 * s, 6 * s, 12 * s, 3 * s),
                    circle(0, 50 * s, 8 * s))
    shape = rotated(upright)

    def paint(x, y, d):
        ux, uy = x * c - y * k, x * k + y * c
        if uy > 11 * s:
            return HILT if uy > 24 * s and uy < 42 * s else ui.GOLD_RIM
        return STEEL if ux < 0 else STEEL_DEEP

    return finish(shape, paint, half)


def speed(half):
    """Two chevrons pointing right."""
    s = half / 60.0

    def chevron(dx):
        return polygon([(-30 * s + dx, -40 * s), (-8 * s + dx, -40 * s), (24 * s + dx, 0), (-8 * s + dx, 40 * s),
                        (-30 * s + dx, 40 * s), (2 * s + dx, 0)])

    return finish(union(chevron(-14 * s), chevron(22 * s)), lit(SPEED, SPEED_DEEP, ui.GEM_LIGHT, 4 * s), half)


def tail(half):
    """The snake's own body: segments shrinking towards the tip, the way the arena draws it."""
    s = half / 60.0
    parts = [(-28, 22, 22), (4, 8, 18), (28, -14, 14), (40, -38, 10)]
    shape = union(*(circle(x * s, y * s, r * s) for x, y, r in parts))

    def paint(x, y, d):
        if d < 4 * s:
            return SNAKE_DEEP
        nearest = min(parts, key=lambda p: math.hypot(x - p[0] * s, y - p[1] * s) - p[2] * s)
        t = max(0.0, 1 - math.hypot(x - (nearest[0] - nearest[2] * 0.35) * s,
                                    y - (nearest[1] - nearest[2] * 0.35) * s) / (nearest[2] * 0.7 * s))
        return ui.mixc(SNAKE, SNAKE_SHINE, t * t)

    return finish(shape, paint, half)


def magnet(half):
    """A horseshoe magnet, open side down, with white poles."""
    s = half / 60.0
    ring = lambda x, y: min(44 * s - math.hypot(x, y + 4 * s), math.hypot(x, y + 4 * s) - 18 * s,
                            -4 * s - y)
    shape = union(ring, box(-31 * s, 16 * s, 13 * s, 28 * s), box(31 * s, 16 * s, 13 * s, 28 * s))

    def paint(x, y, d):
        if y > 28 * s:
            return ui.WHITE if d > 3 * s else STEEL_DEEP
        if d < 4 * s:
            return MAGNET_DEEP
        return ui.mixc(MAGNET, HEART_SHINE, 0.35) if x < -20 * s and y < 0 else MAGNET

    return finish(shape, paint, half)


def daily(half):
    """A calendar page with a coin on it: coins that come every day."""
    s = half / 60.0
    page = box(0, 4 * s, 46 * s, 44 * s, 10 * s)
    rings = union(box(-22 * s, -44 * s, 6 * s, 10 * s, 5 * s), box(22 * s, -44 * s, 6 * s, 10 * s, 5 * s))
    shape = union(page, rings)

    def paint(x, y, d):
        if y < -46 * s + 12 * s and abs(x) < 30 * s and abs(abs(x) - 22 * s) < 6 * s:
            return STEEL_DEEP
        if y < -22 * s:
            return HEART if d > 3 * s else HEART_DEEP
        r = math.hypot(x, y - 14 * s)
        if r < 24 * s:
            if r > 20 * s:
                return ui.GOLD_RIM
            t = max(0.0, 1 - math.hypot(x + 8 * s, y - 6 * s) / (10 * s))
            return ui.mixc(ui.GOLD_FACE, ui.GOLD_SHINE, t)
        return PAGE if d > 3 * s else PAGE_DEEP

    return finish(shape, paint, half)


# The stage's snake is a lighter, yellower green than the buttons' "go" green, so the start
# screen's Play stays the only block of that colour.
STAGE_SNAKE = (134, 208, 82)
STAGE_SNAKE_DEEP = (60, 134, 50)
SAND = (222, 204, 158)
SAND_SIDE = (170, 148, 104)
SAND_SHINE = (240, 228, 190)
GERM = (250, 214, 60)
GERM_DEEP = (214, 150, 24)
EYE_DARK = (24, 30, 40)
GLOVE = (255, 255, 255)
GLOVE_SHADE = (206, 214, 228)


def layered(width, height, layers, outline):
    """A picture of several outlined shapes, back to front. Each layer is (sdf, paint, box), box
    the (x0, y0, x1, y1) outside which the shape has no pixel, so each pixel asks only the few
    shapes that can reach it; a soft shadow of the whole picture falls below it."""
    def pixel(x, y):
        rgb, a = (0, 0, 0), 0.0
        shadow = 0.0
        for sdf, paint, (x0, y0, x1, y1) in layers:
            if x0 - 12 <= x <= x1 + 12 and y0 - 4 <= y <= y1 + 14:
                shadow = max(shadow, SHADOW_ALPHA_LAYER * ui.soft(sdf(x, y - 8), 6))
        rgb, a = (0, 0, 0), shadow
        for sdf, paint, (x0, y0, x1, y1) in layers:
            if not (x0 - 2 <= x <= x1 + 2 and y0 - 2 <= y <= y1 + 2):
                continue
            d = sdf(x, y)
            if d < -1:
                continue
            top = ui.INK if d < outline else paint(x, y, d - outline)
            rgb, a = ui.over(top, ui.cover(d), rgb, a)
        return ui.rgba(rgb, a)
    return pixel


SHADOW_ALPHA_LAYER = 0.22


def ball(cx, cy, r, face, deep, shine):
    """A round segment lit from the upper left, as the arena draws the snake's body."""
    def paint(x, y, d):
        if d < r * 0.12:
            return deep
        t = max(0.0, 1 - math.hypot(x - (cx - r * 0.35), y - (cy - r * 0.35)) / (r * 0.6))
        return ui.mixc(face, shine, t * t)
    return circle(cx, cy, r), paint, (cx - r, cy - r, cx + r, cy + r)


def eye(cx, cy, r, look):
    def paint(x, y, d):
        return EYE_DARK if math.hypot(x - cx - look[0], y - cy - look[1]) < r * 0.5 else ui.WHITE
    return circle(cx, cy, r), paint, (cx - r, cy - r, cx + r, cy + r)


def stage_art(width, height):
    """The snake about to close its loop round a germ, on a round sandy stage."""
    cx, cy = 0.0, 6.0
    layers = []
    # The stage: its darker side first, then its top.
    for dy, face, deep in ((18, SAND_SIDE, SAND_SIDE), (0, SAND, SAND_SIDE)):
        ex, ey = 220.0, 84.0
        oy = cy + 22 + dy

        def oval(x, y, ex=ex, ey=ey, oy=oy):
            # Scaled so that the distance is in pixels along the short axis, close enough for an outline.
            return (1 - math.hypot(x / ex, (y - oy) / ey)) * ey

        def top(x, y, d, face=face, deep=deep, oy=oy):
            if d < 6:
                return deep
            t = max(0.0, 1 - math.hypot((x + 70) / 120, (y - oy + 30) / 50))
            return ui.mixc(face, SAND_SHINE, t * t * 0.8)

        layers.append((oval, top, (-ex, oy - ey, ex, oy + ey)))
    # The germ in the middle, spiky, with two eyes.
    gx, gy, gr = cx, cy + 4, 40.0

    def germ(x, y):
        a = math.atan2(y - gy, x - gx)
        return gr + 15 * max(0.0, math.cos(9 * a)) ** 3 - math.hypot(x - gx, y - gy)

    def germ_paint(x, y, d):
        if d < 4:
            return GERM_DEEP
        t = max(0.0, 1 - math.hypot(x - gx + 14, y - gy + 14) / 26)
        return ui.mixc(GERM, ui.GOLD_SHINE, t * t)

    layers.append((germ, germ_paint, (gx - gr - 16, gy - gr - 16, gx + gr + 16, gy + gr + 16)))
    layers.append(eye(gx - 13, gy - 8, 9, (2, 1)))
    layers.append(eye(gx + 13, gy - 8, 9, (2, 1)))
    # The snake along an oval round the germ, the head (at the top right) just short of its tail.
    a, b = 150.0, 70.0
    head_t = math.radians(-70)
    body = []
    count, step = 17, math.radians(19)
    for k in range(1, count + 1):
        t = head_t - k * step
        r = 28 - 14 * k / count
        body.append((cx + a * math.cos(t), cy + b * math.sin(t), r))
    for x, y, r in sorted(body, key=lambda p: p[1]):
        layers.append(ball(x, y, r, STAGE_SNAKE, STAGE_SNAKE_DEEP, SNAKE_SHINE))
    hx, hy = cx + a * math.cos(head_t), cy + b * math.sin(head_t)
    layers.append(ball(hx, hy, 34, STAGE_SNAKE, STAGE_SNAKE_DEEP, SNAKE_SHINE))
    layers.append(eye(hx - 4, hy - 16, 10, (4, 0)))
    layers.append(eye(hx + 18, hy - 12, 10, (4, 0)))
    return layered(width, height, layers, 3.0)


def hand(half):
    """A gloved hand pointing up; the tip of its finger is 61 pixels above the centre and 14 left
    of it (at 62)."""
    s = half / 62.0
    shape = union(box(8 * s, 26 * s, 30 * s, 24 * s, 14 * s), capsule(-14 * s, 10 * s, -14 * s, -50 * s, 11 * s),
                  circle(4 * s, 4 * s, 11 * s), circle(22 * s, 6 * s, 10 * s), circle(37 * s, 12 * s, 9 * s),
                  capsule(-20 * s, 36 * s, -36 * s, 18 * s, 10 * s))

    def paint(x, y, d):
        if d < 4 * s:
            return GLOVE_SHADE
        return GLOVE if x < 20 * s else ui.mixc(GLOVE, GLOVE_SHADE, 0.5)

    return finish(shape, paint, half)


SKILL_ICONS = {"skill_hp": heart, "skill_ap": sword, "skill_speed": speed, "skill_tail": tail,
               "skill_range": magnet, "skill_daily": daily}


def write_all(out):
    for name, draw in SKILL_ICONS.items():
        ui.png(os.path.join(out, name + ".png"), 128, draw(62))
    ui.png(os.path.join(out, "hand.png"), 128, hand(62))
    ui.png(os.path.join(out, "start_stage.png"), 480, stage_art(480, 300), 300)
