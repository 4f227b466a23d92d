#!/usr/bin/env python3
"""Generates the game's scene content: the level templates (as many as src/tables/LevelCount.h
says) and the object templates they use.

Writes, under the assets folder:
  Levels/<id>.json                          arena, fences, obstacles, start/pass points, pick-ups
  SceneObject/Monster/MonsterUseing/*.json  the 16 monsters monster_<type>_<size>
  SceneObject/Star/*.json                   the seven star kinds
  SceneObject/Stone, LevelPassGo, Prop, Ground, Flower   stone, gate, props, tiles, flower
  Effect/*.json, Materials/*.json           effects and shared materials
  UI/PropIcon/prop_<kind>.png, .json        prop list icons and their countdown templates

Inputs are the committed tables (DataTables/Stone.csv for stone positions, so obstacles keep
clear of them) and tools/tablegen/level_design.csv (kind of level and the pass star count).
Output is deterministic: the same inputs always give the same bytes.

    levelgen.py                 write into assets/
    levelgen.py --out DIR       write into DIR instead (the regeneration test does this)
    levelgen.py --check         compare with the committed files; exit 1 on any difference
"""

import argparse
import json
import math
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
def read_level_count(root):
    """The number of levels: the game's own constant in src/tables/LevelCount.h."""
    path = os.path.join(root, "src", "tables", "LevelCount.h")
    with open(path, encoding="utf-8") as f:
        found = re.search(r"kLevelCount = (\d+);", f.read())
    if not found:
        sys.exit(f"{path}: no kLevelCount")
    return int(found.group(1))


def read_table(root, header, name):
    """A kinds table of the game, `name` in src/tables/<header>: its rows, each a list of its
    fields (strings unquoted, numbers as float), or its words for a table of words."""
    path = os.path.join(root, "src", "tables", header)
    with open(path, encoding="utf-8") as f:
        found = re.search(r"\b" + name + r"\{(.*?)\};", f.read(), re.S)
    if not found:
        sys.exit(f"{path}: no {name}")
    body = found.group(1)
    field = r'"([^"]*)"|(-?[0-9.]+)f?'
    rows = re.findall(r"\{([^{}]*)\}", body)
    if not rows:
        return [m[0] for m in re.findall(field, body)]
    return [[q if n == "" else float(n) for q, n in re.findall(field, row)] for row in rows]


LEVELS = read_level_count(ROOT)
TYPES = read_table(ROOT, "MonsterTypes.h", "kMonsterTypes")
SIZES = read_table(ROOT, "MonsterSizes.h", "kMonsterSizes")
# word, "propitem" value and seconds, pick-up glow colour, icon colour
PROP_ROWS = read_table(ROOT, "PropKinds.h", "kPropKinds")
PROP_KINDS = [row[0] for row in PROP_ROWS]
SKILLS = read_table(ROOT, "MonsterSkills.h", "kMonsterSkills")
STAR_KINDS = ["backup", "star_blue", "star_green", "star_rb", "star_red", "star", "white"]
AWARD_FIELDS = {"backup": "backupCount", "star_blue": "star_blueCount", "star_green": "star_greenCount",
                "star_rb": "star_rbCount", "star_red": "star_redCount", "star": "starCount",
                "white": "whiteCount"}

# Keep-out rules shared with the data check: start and pass points stay in the centre square,
# stones are never closer than this to an obstacle.
CENTRE = 5.5
STONE_CLEARANCE = 1.6
# The stone's collider, which the stone table's spacing rule (tools/tablegen) also reads.
STONE_RADIUS = 0.85
WALL_THICKNESS = 1.0
WALL_HEIGHT = 2.0
# The lawn outside the arena: wide enough to fill the view wherever the snake goes, and a little
# below the sand so the arena's edge shows as a low bank.
MEADOW_SIZE = 90
MEADOW_Y = -0.15


class Rng:
    """splitmix64, so the output does not depend on the Python version."""

    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019) & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n


# ---------------------------------------------------------------------------------------------
# Writing JSON: objects expanded, one component per line, numbers rounded to 3 decimals.
# ---------------------------------------------------------------------------------------------

def r3(x):
    if isinstance(x, bool) or not isinstance(x, (int, float)):
        return x
    v = round(float(x), 3)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def clean(value):
    if isinstance(value, dict):
        return {k: clean(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [clean(v) for v in value]
    return r3(value)


def inline(value):
    return json.dumps(clean(value), ensure_ascii=False, separators=(", ", ": "))


def write_node(node, indent):
    pad = " " * indent
    if "children" not in node and indent > 0:
        return [pad + inline(node)]
    lines = [pad + "{"]
    keys = list(node.keys())
    for i, key in enumerate(keys):
        comma = "," if i < len(keys) - 1 else ""
        value = node[key]
        if key == "components":
            lines.append(pad + '  "components": [')
            for j, c in enumerate(value):
                lines.append(pad + "    " + inline(c) + ("," if j < len(value) - 1 else ""))
            lines.append(pad + "  ]" + comma)
        elif key == "children":
            lines.append(pad + '  "children": [')
            for j, child in enumerate(value):
                sub = write_node(child, indent + 4)
                if j < len(value) - 1:
                    sub[-1] += ","
                lines.extend(sub)
            lines.append(pad + "  ]" + comma)
        else:
            lines.append(pad + "  " + json.dumps(key) + ": " + inline(value) + comma)
    lines.append(pad + "}")
    return lines


def template_text(node):
    return "\n".join(write_node(node, 0)) + "\n"


def flat_json(value):
    """Config-style files (materials): one key a line."""
    items = list(value.items())
    body = ",\n".join("  " + json.dumps(k) + ": " + inline(v) for k, v in items)
    return "{\n" + body + "\n}\n"


def obj(name, components=None, children=None, **kw):
    node = {"name": name}
    for key in ("tag", "layer", "active", "position", "rotation", "scale"):
        if key in kw and kw[key] is not None:
            node[key] = kw[key]
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def mesh(kind, **params):
    c = {"type": "MeshFilter", "mesh": kind}
    c.update(params)
    return c


def renderer(material=None, **props):
    c = {"type": "MeshRenderer"}
    if material:
        c["material"] = material
    c.update(props)
    return c


def visual(name, kind, params, material=None, position=None, rotation=None, scale=None, **props):
    return obj(name, [mesh(kind, **params), renderer(material, **props)],
               position=position, rotation=rotation, scale=scale)


# ---------------------------------------------------------------------------------------------
# Materials.
# ---------------------------------------------------------------------------------------------

# (ground, ground edge, fence, obstacle) per theme; the theme changes every 20 levels.
THEMES = [
    ("#D9C9A3", "#B8A47C", "#9C6B3A", "#8C6B4F"),
    ("#E3CFA0", "#C2AA76", "#8A5A32", "#7A7F86"),
    ("#C9B48E", "#A8916A", "#6E4A2C", "#6B7E8A"),
    ("#BFC7C9", "#99A3A6", "#7A5232", "#5E6E7E"),
    ("#E6C79A", "#C4A06E", "#8E5B34", "#9C7A5A"),
    ("#D4D8E0", "#AEB4C0", "#6A5A48", "#6A7FA0"),
    ("#D9C2D0", "#B69CAD", "#7E5A3A", "#7A5A8C"),
    ("#E8C08A", "#C49860", "#7C4A2A", "#A06A4A"),
    ("#CDBFA8", "#AA9B82", "#80583A", "#5F6F5F"),
    ("#C8D0D8", "#A2ACB8", "#6F5640", "#4F5F80"),
]


MEADOW_GREEN = "#4E9E36"


def scaled(colour, k):
    """`colour` ("#RRGGBB") with each channel times k."""
    return "#" + "".join(f"{min(255, round(int(colour[i:i + 2], 16) * k)):02X}" for i in (1, 3, 5))


def bank_colour(theme):
    """The theme's earth colour as a multiplier of the meadow's green (the bank shares its mesh)."""
    def rgb(h):
        return [int(h[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    earth, green = rgb(THEMES[theme][1]), rgb(MEADOW_GREEN)
    return [r3(0.8 * e / g) for e, g in zip(earth, green)] + [1]


def materials():
    m = {
        # Monster parts, switched while a big monster bites (skin "_004", other parts "_001_1").
        "xijun_001_1": {"shader": "Lit", "_MainColor": "#FFFFFF", "_EmissionColor": "#202020",
                        "_OutLineToggle": 0, "_OutLineColor": "#1A1A1A", "_OutLineWidth": 0.03},
        "xijun_004": {"shader": "Lit", "_MainColor": "#08FF00", "_EmissionColor": "#043300",
                      "_OutLineToggle": 0, "_OutLineColor": "#1A1A1A", "_OutLineWidth": 0.03},
        "xijun_001_1T": {"shader": "Lit", "_MainColor": "#FFE0E0", "_EmissionColor": "#803030",
                         "_OutLineToggle": 1, "_OutLineColor": "#FF2020", "_OutLineWidth": 0.05},
        "xijun_004_T": {"shader": "Lit", "_MainColor": "#08FF00", "_EmissionColor": "#401010",
                        "_OutLineToggle": 1, "_OutLineColor": "#FF2020", "_OutLineWidth": 0.06},
        "stone": {"shader": "Lit", "_MainColor": "#9A958C", "_EmissionColor": "#101010"},
        "gate": {"shader": "Additive", "_TintColor": "#FFE36A", "_MainColor": "#FFE36A"},
        "gate_base": {"shader": "Lit", "_MainColor": "#FFD23F", "_EmissionColor": "#5A4A10"},
        "tile_empty": {"shader": "Lit", "_MainColor": "#8A6A45"},
        "tile_grass": {"shader": "Lit", "_MainColor": "#4FC040", "_EmissionColor": "#0A2A08"},
        "tile_burn": {"shader": "Lit", "_MainColor": "#2E2620"},
        # Fresh grass: blended (its rim fades into the sand), unlit like the flat ground it lies on.
        "green_patch": {"shader": "Sprite", "_MainColor": "#52CC3A", "_TintColor": "#52CC3A", "renderQueue": 2500,
                        "zWrite": False},
        "thunder_patch": {"shader": "Sprite", "_MainColor": "#3B2D22", "renderQueue": 2500, "zWrite": False},
        "flower_petal": {"shader": "Lit", "_MainColor": "#FF7FC8", "_EmissionColor": "#301020"},
        "flower_stem": {"shader": "Lit", "_MainColor": "#3E9A30"},
        "snake_body": {"shader": "Lit", "_MainColor": "#5CC83A", "_EmissionColor": "#0F2A08"},
        "meadow": {"shader": "Unlit", "_MainColor": scaled(MEADOW_GREEN, 0.92)},
    }
    for i, (ground, edge, fence, block) in enumerate(THEMES):
        # The ground is flat: its light is the same everywhere, so it is baked into the colour
        # (0.92 of the theme's colour, what the key, fill and ambient give a face turned up) and
        # the ground is drawn unlit, which is cheaper on the many pixels it covers.
        m[f"ground_{i}"] = {"shader": "Unlit", "_MainColor": scaled(ground, 0.92)}
        m[f"fence_{i}"] = {"shader": "Lit", "_MainColor": fence, "_EmissionColor": "#100804"}
        m[f"block_{i}"] = {"shader": "Lit", "_MainColor": block, "_EmissionColor": "#080808"}
    return m


# ---------------------------------------------------------------------------------------------
# Monsters.
# ---------------------------------------------------------------------------------------------

STARS = {"small": 3, "middle": 5, "big": 8, "huge": 30}
# How a size's stars are split over the star kinds (sums match STARS).
STAR_MIX = {
    "small": {"star": 3},
    "middle": {"star": 3, "star_blue": 2},
    "big": {"star": 4, "star_blue": 2, "star_green": 2},
    "huge": {"star": 9, "star_blue": 6, "star_green": 6, "star_red": 4, "star_rb": 2, "white": 2, "backup": 1},
}
SCALE = {"small": 1.0, "middle": 1.35, "big": 1.8, "huge": 2.8}
# type: (skill, accent colour, spikes, spike length)
LOOK = {
    "germ": (None, "#FFB000", 14, 0.35),
    "sticky": ("speed", "#7A3CFF", 26, 0.18),
    "bomber": ("bomb", "#FF3A1E", 8, 0.5),
    "splitter": ("split", "#00C8FF", 18, 0.28),
}
for _mtype, (_skill, *_) in LOOK.items():
    if _skill is not None and _skill not in SKILLS:
        sys.exit(f"levelgen.py: type {_mtype} has the skill \"{_skill}\", not one of src/tables/MonsterSkills.h")
ATTACK_INTERVAL = {
    "germ": {"small": 2.0, "middle": 2.0, "big": 1.8, "huge": 1.5},
    "sticky": {"small": 2.5, "middle": 2.5, "big": 2.2, "huge": 2.0},
    "bomber": {"small": 2.2, "middle": 2.2, "big": 2.2, "huge": 2.0},
    "splitter": {"small": 2.0, "middle": 2.0, "big": 1.8, "huge": 1.6},
}
# Behaviour speeds: patrols drift, the tracker chases a little slower than the base snake (6).
PATROL_SPEED = {"small": 3.0, "middle": 2.7, "big": 2.3, "huge": 1.9}
TRACK_SPEED = {"small": 3.6, "middle": 3.3, "big": 3.0, "huge": 2.6}


def sound(*clips):
    return [{"type": "AudioSource", "playOnAwake": False, "volume": 0.8},
            {"type": "SoundHelp", "audioClips": list(clips)}]


def award_star(counts):
    c = {"type": "AwardStar"}
    for kind in STAR_KINDS:
        c[AWARD_FIELDS[kind]] = counts.get(kind, 0)
    return c


def monster(mtype, size):
    skill, accent, spikes, spike_len = LOOK[mtype]
    s = SCALE[size]
    name = f"monster_{mtype}_{size}"
    stars = {} if (mtype == "splitter" and size != "small") else STAR_MIX[size]
    comps = [
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "constraints": 84, "drag": 0, "angularDrag": 0.05},
        # Lowered with the body, so the sphere reaches the snake's plane (y 0.5) both at the spawn
        # height (monsterSacle) and at the lower height a monster keeps after letting go (half of it).
        {"type": "SphereCollider", "radius": 0.55 * s, "center": [0, -0.25 * s, 0]},
        {"type": "Monster", "attackInterval": ATTACK_INTERVAL[mtype][size]},
        award_star(stars),
    ] + sound("Audio/bite", "Audio/death")
    if skill:
        # MonsterSkill's `type` field is written "skill": "type" already names the component.
        comps.append({"type": "MonsterSkill", "skill": skill})
    comps += [
        {"type": "CmdExecuterCD", "typeName": "GS2.CmdExecuterAffect"},
        {"type": "CmdMoveBuffCD", "typeName": "CmdMoveBuffAffect"},
        {"type": "LookAtMoverCD", "typeName": "LookAtMoverAffect", "MaxSpeed": 5},
    ]
    if mtype in ("germ", "bomber"):
        comps.append({"type": "LinePatrolCD", "typeName": "LinePatrolCmd", "speed": PATROL_SPEED[size],
                      "idleTime": 6})
    else:
        comps.append({"type": "CirclePatrolCD", "typeName": "CirclePatrolCmd", "moveSpeed": PATROL_SPEED[size],
                      "angleSpeed": [0, 60 if mtype == "sticky" else 45, 0], "idleTime": 3.5})
    track_radius = 10 if size == "huge" else 8
    comps.append({"type": "TrackTargetCD", "typeName": "TrackTargetCmd", "radius": track_radius,
                  "radiusOut": track_radius + 8, "isEscape": False,
                  "moveSpeed": TRACK_SPEED[size] + (0.4 if mtype == "sticky" else 0), "idleTime": 5})
    comps.append({"type": "UnitAnalyze"})

    # Eyes high on the front, so the game's tilted top-down camera sees them.
    eye = lambda side: obj(f"eye_{side}", [mesh("sphere", radius=0.16, segments=10, rings=6),
                                           renderer("Materials/xijun_001_1")],
                           position=[0.19 if side == "r" else -0.19, 0.3, 0.3],
                           children=[visual("pupil", "sphere", {"radius": 0.08, "segments": 8, "rings": 5},
                                            None, position=[0, 0.04, 0.1], shader="Unlit", _MainColor="#101010")])
    accents = []
    if mtype == "germ":
        accents.append(visual("crown", "cylinder", {"radius": 0.16, "height": 0.16, "segments": 8}, None,
                              position=[0, 0.5, 0], shader="Lit", _MainColor=accent, _EmissionColor="#402800"))
    elif mtype == "sticky":
        accents += [visual(f"goo_{i}", "sphere", {"radius": 0.12, "segments": 8, "rings": 5}, None,
                           position=[0.42 * math.cos(a), -0.3, 0.42 * math.sin(a)], shader="Lit",
                           _MainColor=accent, _EmissionColor="#1A0A40")
                    for i, a in enumerate([0.4, 2.2, 3.6, 5.0])]
    elif mtype == "bomber":
        accents += [visual("fuse", "cylinder", {"radius": 0.05, "height": 0.35, "segments": 6}, None,
                           position=[0, 0.62, 0], shader="Lit", _MainColor="#3A2A1A"),
                    visual("spark", "sphere", {"radius": 0.09, "segments": 8, "rings": 5}, None,
                           position=[0, 0.84, 0], shader="Unlit", _MainColor=accent)]
    else:
        accents.append(visual("seam", "cylinder", {"radius": 0.52, "height": 0.06, "segments": 16}, None,
                              rotation=[0, 0, 90], shader="Lit", _MainColor=accent, _EmissionColor="#003040"))
    skin = obj("skin", [mesh("germ", radius=0.5, spikes=spikes, spikeLength=spike_len),
                        renderer("Materials/xijun_004", shadowRadius=r3(0.62 * s))],
               scale=[s, s, s], children=[eye("l"), eye("r")] + accents)
    if mtype == "bomber":
        anim = {"type": "Animation", "clips": ["xijun_zhendong", "xijun_idle", "pulse"], "clip": "pulse",
                "playAutomatically": False}
    else:
        anim = {"type": "Animation", "clips": ["xijun_zhendong", "xijun_idle"], "clip": "xijun_idle",
                "playAutomatically": True}
    model = obj("monster", [anim], children=[skin], position=[0, -0.25 * s, 0])
    return obj(name, comps, [model], tag="Untagged", layer="GroundElement", position=[0, s, 0])


# ---------------------------------------------------------------------------------------------
# Stars, stone, gate, props, ground, flower.
# ---------------------------------------------------------------------------------------------

STAR_COLOURS = {
    "star": ("#FFD23F", "#6A5010"), "star_blue": ("#3FA9FF", "#0A3060"), "star_green": ("#5BE35B", "#104010"),
    "star_red": ("#FF4A4A", "#601010"), "star_rb": ("#B04AFF", "#300A60"), "white": ("#F6F6F6", "#505050"),
    "backup": ("#FF9A2E", "#603010"),
}


def star(kind):
    colour, glow = STAR_COLOURS[kind]
    return obj(kind, [
        {"type": "Star"},
        # The star spins itself (faster once collected), so it carries no spinner of its own.
        {"type": "StarFallComponent", "Acc": -14, "InitSpeed": 7, "Reduction": 3.6, "ShootSpeed": 1.2},
        {"type": "SphereCollider", "radius": 0.6, "isTrigger": True},
    ], [visual("model", "star", {"outerRadius": 0.62, "innerRadius": 0.27, "thickness": 0.2}, None,
               shader="Lit", _MainColor=colour, _EmissionColor=glow, shadowRadius=0.42),
        # A few glints rising off the star while it lies in the arena.
        obj("sparkle", [{"type": "ParticleSystem", "loop": True, "playOnAwake": True, "duration": 1,
                         "rateOverTime": 5, "startLifetime": [0.4, 0.8], "startSpeed": [0.3, 0.8],
                         "startSize": [0.08, 0.18], "startColor": "#FFF6C0", "shape": "Sphere",
                         "shapeRadius": 0.45, "gravityModifier": -0.1, "sizeOverLifetime": [1, 0],
                         "maxParticles": 8}])], layer="Default")


def stone():
    return obj("normal_stone", [
        {"type": "Stone"},
        {"type": "SphereCollider", "radius": STONE_RADIUS, "center": [0, 0.5, 0]},
    ] + sound("Audio/stone_break"), [
        obj("model", [mesh("stone", radius=STONE_RADIUS, seed=7), renderer("Materials/stone", shadowRadius=1.05)],
            position=[0, 0.6, 0],
            children=[
                # Dark seams across the top: the rock is already cracked and breaks along them.
                visual("crack_0", "box", {"size": [0.07, 0.05, 1.1]}, None, position=[0.08, 0.62, 0],
                       rotation=[0, 28, 0], shader="Unlit", _MainColor="#2E2A26"),
                visual("crack_1", "box", {"size": [0.06, 0.05, 0.55]}, None, position=[-0.2, 0.6, 0.22],
                       rotation=[0, -52, 0], shader="Unlit", _MainColor="#2E2A26"),
            ])],
        tag="Stone", layer="GroundElement")


def prop_icon(kind):
    """The HUD's countdown icon: a dimmed copy of the icon behind a radial fill "Image"."""
    sprite = f"UI/PropIcon/prop_{kind}"

    def rect(stretch, size):
        anchor = ([0, 0], [1, 1]) if stretch else ([0.5, 0.5], [0.5, 0.5])
        return {"type": "RectTransform", "anchorMin": anchor[0], "anchorMax": anchor[1], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, 0], "sizeDelta": size}

    fill = {"name": "Image", "layer": "UI", "components": [
        rect(True, [0, 0]),
        {"type": "Image", "sprite": sprite, "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 1,
         "raycastTarget": False}]}
    return {"name": f"prop_{kind}", "layer": "UI", "active": False, "components": [
        rect(False, [120, 120]),
        {"type": "Image", "sprite": sprite, "color": "#FFFFFF66", "raycastTarget": False},
        {"type": "UIPropItem"}], "children": [fill]}


def level_pass_go():
    return obj("LevelPassGo", [
        {"type": "LevelPassGoLogic"},
        {"type": "SphereCollider", "radius": 1.2, "center": [0, 0.6, 0]},
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "isKinematic": True},
    ] + sound("Audio/collect"), [
        visual("base", "cylinder", {"radius": 1.3, "height": 0.12, "segments": 24}, "Materials/gate_base",
               position=[0, 0.06, 0]),
        # A gate: two posts and a lintel framing the glowing way through, with two doors on
        # hinges at the posts that swing open when the gate is shown.
        visual("post_left", "box", {"size": [0.3, 2.8, 0.3]}, "Materials/gate_base", position=[-1.35, 1.4, 0]),
        visual("post_right", "box", {"size": [0.3, 2.8, 0.3]}, "Materials/gate_base", position=[1.35, 1.4, 0]),
        visual("lintel", "box", {"size": [3.1, 0.32, 0.34]}, "Materials/gate_base", position=[0, 2.9, 0]),
        obj("door_left", [], position=[-1.2, 0, 0], children=[
            visual("leaf", "box", {"size": [1.2, 2.5, 0.12]}, None, position=[0.6, 1.3, 0], shader="Lit",
                   _MainColor="#B8742A", _EmissionColor="#2A1808")]),
        obj("door_right", [], position=[1.2, 0, 0], children=[
            visual("leaf", "box", {"size": [1.2, 2.5, 0.12]}, None, position=[-0.6, 1.3, 0], shader="Lit",
                   _MainColor="#B8742A", _EmissionColor="#2A1808")]),
        obj("glow", [mesh("cylinder", radius=1.1, height=2.4, segments=24), renderer("Materials/gate"),
                     {"type": "ParticleSystem", "loop": True, "playOnAwake": True, "duration": 1,
                      "rateOverTime": 20, "startLifetime": [0.8, 1.4], "startSpeed": [1, 2],
                      "startSize": [0.1, 0.25], "startColor": "#FFE36A", "shape": "Cone", "coneAngle": 10,
                      "shapeRadius": 1, "gravityModifier": -0.2, "maxParticles": 60}],
            position=[0, 1.2, 0]),
        obj("arrow", [{"type": "Animation", "clips": ["spin"], "clip": "spin", "playAutomatically": True}],
            position=[0, 3.6, 0],
            children=[visual("model", "star", {"outerRadius": 0.6, "innerRadius": 0.28, "thickness": 0.2},
                             None, rotation=[180, 0, 0], shader="Unlit", _MainColor="#FFE36A")]),
    ], tag="Untagged", layer="Default")


PROP_COLOUR = {row[0]: row[3] for row in PROP_ROWS}


def prop(kind):
    # A gold token lying flat with the kind's icon on top (the game camera looks down on the
    # arena), turning slowly and ringed by a faint glow of the kind's colour.
    colour = PROP_COLOUR[kind]
    item = {"type": "MosterSpeedProp" if kind == "mosterspeed" else "PropItem",
            "InitSpeed": 7, "Acc": -14, "Reduction": 3.6}
    return obj(f"prop_{kind}", [
        item,
        {"type": "SphereCollider", "radius": 0.8, "isTrigger": True, "enabled": False},
        {"type": "RotationComponent", "_speed": 90, "Axis": "Y", "RotationWise": "Clockwise"},
    ] + sound("Audio/prop_pickup"), [
        visual("glow", "ring", {"innerRadius": 0.62, "outerRadius": 0.9, "segments": 32}, None,
               position=[0, -0.02, 0], shader="Additive", _TintColor=colour + "90", _MainColor=colour + "90"),
        visual("token", "cylinder", {"radius": 0.66, "height": 0.14, "segments": 24}, None,
               shader="Lit", _MainColor="#E8B830", _EmissionColor="#403010", shadowRadius=0.72),
        obj("icon", [{"type": "SpriteRenderer", "sprite": f"UI/PropIcon/prop_{kind}", "size": [1.15, 1.15]}],
            position=[0, 0.08, 0], rotation=[90, 0, 0]),
    ], layer="Default")


def ground_tile(name="ground_tile", position=None, size=1.9):
    grass = [visual(f"grass_{i}", "grass", {"size": size, "blades": 10 + 3 * i, "seed": 11 + i},
                    "Materials/tile_grass") for i in range(3)]
    return obj(name, [{"type": "GroundTile", "Empty": "Empty", "Grass": "Grass", "Burn": "Burn"}], [
        obj("Empty", [{"type": "GroundTileCommon"}, mesh("groundtile", size=size, thickness=0.04),
                      renderer("Materials/tile_empty")], position=[0, 0.03, 0]),
        obj("Grass", [{"type": "GroundTileGrass", "GrassList": ["grass_0", "grass_1", "grass_2"]},
                      mesh("groundtile", size=size, thickness=0.04), renderer("Materials/tile_grass")],
            position=[0, 0.03, 0], children=grass),
        obj("Burn", [{"type": "GroundTileCommon"}, mesh("groundtile", size=size, thickness=0.04),
                     renderer("Materials/tile_burn")], position=[0, 0.03, 0]),
    ], layer="GroundElement", position=position)


def grass_template():
    return obj("grass", [mesh("grass", size=5, blades=40, seed=3), renderer("Materials/tile_grass")])


def patch(name, material, grow=False):
    # CreateGround fills the mesh from the loop polygon in level-normalised units (x-y plane); the
    # rotation lays it on the ground and the scale is the default 26 x 26 arena.
    comps = [mesh("polygon", points=[[0, 0, 0], [1, 0, 0], [1, 0, 1]]), renderer(material)]
    if grow:
        # The fill moment: grass spreading in from the loop's edge, leaves, a camera punch.
        comps.append({"type": "PatchGrow", "growTime": 0.45, "edgeWidth": 0.35, "punchDistance": 0.35,
                      "punchTime": 0.35, "burstEffect": "Effect/fill_burst", "burstPerPoint": 4})
    return obj(name, comps, position=[0, 0.02, 0], rotation=[90, 0, 0], scale=[26, 26, 1])


def flower(name="flower", position=None, counts=None):
    counts = counts or {"star_green": 2, "white": 1}
    petals = [visual(f"petal_{i}", "sphere", {"radius": 0.2, "segments": 8, "rings": 5}, "Materials/flower_petal",
                     position=[0.25 * math.cos(i * math.pi * 2 / 5), 0.7, 0.25 * math.sin(i * math.pi * 2 / 5)])
              for i in range(5)]
    return obj(name, [{"type": "Flower"}, award_star(counts)], [
        obj("model", children=[
            visual("stem", "cylinder", {"radius": 0.05, "height": 0.7, "segments": 6}, "Materials/flower_stem",
                   position=[0, 0.35, 0]),
            visual("heart", "sphere", {"radius": 0.16, "segments": 10, "rings": 6}, None, position=[0, 0.72, 0],
                   shader="Lit", _MainColor="#FFE040", _EmissionColor="#403000"),
        ] + petals),
    ], layer="GroundElement", position=position)


def snake_body(position):
    # A loose segment lying in the arena; the same look as the snake's own body template.
    return obj("snake_body", [
        mesh("sphere", radius=0.42, segments=16, rings=10),
        renderer(None, shader="Lit", _MainColor="#6AD040", _EmissionColor="#0F2A08", _OutLineToggle=0,
                 _OutLineColor="#8B0000", _OutLineWidth=0.04, shadowRadius=0.48),
        {"type": "SphereCollider", "radius": 0.42, "isTrigger": True},
        {"type": "SnakeBody"},
    ], tag="Body", layer="Snake", position=position)


# ---------------------------------------------------------------------------------------------
# Effects.
# ---------------------------------------------------------------------------------------------

def burst(count, colour, speed, size, life, shape="Sphere", gravity=0.0, **extra):
    p = {"type": "ParticleSystem", "duration": 1, "loop": False, "playOnAwake": True,
         "startLifetime": life, "startSpeed": speed, "startSize": size, "startColor": colour,
         "gravityModifier": gravity, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
         "shape": shape, "shapeRadius": 0.3, "sizeOverLifetime": [1, 0.2],
         "colorOverLifetime": {"start": colour, "end": colour[:7] + "00"}, "maxParticles": count + 10}
    p.update(extra)
    return p


def effects():
    e = {}
    e["monster_appear01"] = obj("monster_appear01", [
        {"type": "MonsterBronEffect"},
        burst(30, "#B0FF60", [2, 5], [0.2, 0.45], [0.4, 0.9], shape="Cone", coneAngle=25),
    ], [visual("ring", "cylinder", {"radius": 1.2, "height": 0.05, "segments": 24}, None, shader="Additive",
               _TintColor="#A0FF6060", _MainColor="#A0FF6060")], layer="Effect")
    e["bomb"] = obj("bomb", [
        {"type": "MonsterDieEffect", "initiScale": 2},
        burst(40, "#FFFFA0", [3, 7], [0.2, 0.5], [0.3, 0.7], gravity=0.5),
    ], [obj("smoke", [burst(16, "#A0A0A0C0", [0.5, 1.5], [0.5, 1.0], [0.8, 1.4], gravity=-0.1)]),
        obj("splat", [burst(20, "#60FF40", [2, 4], [0.15, 0.3], [0.4, 0.8], shape="Hemisphere", gravity=1)])],
        layer="Effect")
    e["xijun_zibao2"] = obj("xijun_zibao2", [
        {"type": "MonsterBombEffect"},
        burst(80, "#FF8A20", [6, 12], [0.3, 0.8], [0.4, 0.9], gravity=0.3),
    ], [obj("flash", [burst(1, "#FFF0C0", [0, 0], [6, 6], [0.25, 0.25], shape="Point", sizeOverLifetime=[0.3, 1.5])]),
        obj("smoke", [burst(30, "#505050C0", [1, 3], [0.8, 1.6], [0.8, 1.6], gravity=-0.2)])], layer="Effect")
    e["get_star"] = obj("get_star", [
        {"type": "GetStarEffect"},
        burst(18, "#FFE36A", [2, 4], [0.1, 0.25], [0.3, 0.6]),
    ], layer="Effect")
    e["star_to_ui"] = obj("star_to_ui", [
        {"type": "StarToUIEffect"},
        {"type": "TrailRenderer", "time": 0.25, "startWidth": 0.25, "endWidth": 0, "startColor": "#FFE36A",
         "endColor": "#FFE36A00", "minVertexDistance": 0.05, "useUnscaledTime": True},
    ], [visual("coin", "cylinder", {"radius": 0.3, "height": 0.08, "segments": 16}, None, rotation=[90, 0, 0],
               shader="Unlit", _MainColor="#FFD23F")], layer="UI")
    # The loop's fill moment: leaves and sparks thrown up along the loop's edge (one shared system,
    # PatchGrow emits it at points of the outline).
    e["fill_burst"] = obj("fill_burst", [
        # Blended, not additive: bright green on the light sand would wash out to white.
        {"type": "ParticleSystem", "shader": "Unlit", "duration": 1, "loop": False, "playOnAwake": False,
         "startLifetime": [0.55, 1.0], "startSpeed": [2.0, 4.5], "startSize": [0.3, 0.55], "startColor": "#FFFFFF",
         "gravityModifier": 0.7, "rateOverTime": 0, "shape": "Hemisphere", "shapeRadius": 0.2,
         "sizeOverLifetime": [1, 0.3], "colorOverLifetime": {"start": "#3EC02A", "end": "#FFE04A00"},
         "maxParticles": 500},
    ], layer="Effect")
    e["eat_tail"] = obj("eat_tail", [
        {"type": "EatTailEffect"},
        burst(24, "#7CE04A", [1.5, 3.5], [0.2, 0.4], [0.3, 0.7]),
    ], layer="Effect")
    e["stone_break"] = obj("stone_break", [
        {"type": "StoneBreakEffect"},
        burst(26, "#9A958C", [3, 6], [0.2, 0.45], [0.5, 1.0], shape="Hemisphere", gravity=2, shader="Lit"),
    ], [obj("dust", [burst(12, "#D0C8B8A0", [0.5, 1.5], [0.6, 1.2], [0.6, 1.2], gravity=-0.1)])],
        layer="Effect")
    # The warning: a bright ring of the default strike radius with a faint fill, so the spot reads
    # as a target the snake should leave.
    e["shandian003"] = obj("shandian003", [
        {"type": "Animation", "clips": ["pulse", "xijun_idle"], "clip": "xijun_idle", "playAutomatically": True},
    ], [visual("fill", "ring", {"innerRadius": 0, "outerRadius": 1.5, "segments": 40}, None,
               position=[0, 0.03, 0], shader="Sprite", _TintColor="#FF202060", _MainColor="#FF202060"),
        visual("mark", "ring", {"innerRadius": 1.3, "outerRadius": 1.55, "segments": 40}, None,
               position=[0, 0.05, 0], shader="Unlit", _MainColor="#FF2A1A"),
        visual("core", "ring", {"innerRadius": 0.25, "outerRadius": 0.45, "segments": 24}, None,
               position=[0, 0.05, 0], shader="Unlit", _MainColor="#FFE040")],
        layer="Effect", position=[0, 0.05, 0])
    e["shandian001"] = obj("shandian001", [
        {"type": "SpriteFrameAnimation", "FPS": 30, "SpriteFrames": [], "AutoPlay": False, "Loop": False},
        burst(40, "#C8E8FF", [4, 9], [0.15, 0.35], [0.2, 0.5], shape="Hemisphere"),
    ], [visual("bolt", "cylinder", {"radius": 0.22, "height": 14, "segments": 6}, None, position=[0, 7, 0],
               shader="Additive", _TintColor="#C8E8FFE0", _MainColor="#C8E8FFE0"),
        visual("glow", "cylinder", {"radius": 0.7, "height": 14, "segments": 12}, None, position=[0, 7, 0],
               shader="Additive", _TintColor="#6090FF50", _MainColor="#6090FF50"),
        # Seen from the game camera the bolt is end-on; the flash on the ground shows the hit.
        visual("flash", "ring", {"innerRadius": 0, "outerRadius": 1.6, "segments": 40}, None,
               position=[0, -0.93, 0], shader="Additive", _TintColor="#B0D8FFD0", _MainColor="#B0D8FFD0"),
        visual("flash_edge", "ring", {"innerRadius": 1.45, "outerRadius": 1.75, "segments": 40}, None,
               position=[0, -0.92, 0], shader="Unlit", _MainColor="#E8F4FF")], layer="Effect")
    e["invincible"] = obj("invincible", [
        {"type": "RotationComponent", "_speed": 90, "Axis": "Y", "RotationWise": "Clockwise"},
        {"type": "ParticleSystem", "loop": True, "playOnAwake": True, "duration": 1, "rateOverTime": 25,
         "startLifetime": [0.4, 0.8], "startSpeed": [0.5, 1.2], "startSize": [0.08, 0.18], "startColor": "#FFF2A0",
         "shape": "Sphere", "shapeRadius": 0.8, "maxParticles": 60, "simulationSpace": "Local"},
    ], [visual("aura", "sphere", {"radius": 0.95, "segments": 16, "rings": 10}, None, shader="Additive",
               _TintColor="#FFE36A50", _MainColor="#FFE36A50")], layer="Effect")
    return e


# ---------------------------------------------------------------------------------------------
# Levels.
# ---------------------------------------------------------------------------------------------

def read_csv_rows(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8").replace("\n", "")
    return [line.split(",") for line in text.split("\r") if line]


def read_stones(assets):
    stones = {}
    for cells in read_csv_rows(os.path.join(assets, "DataTables", "Stone.csv"))[3:]:
        if len(cells) < 4 or not cells[1].strip():
            continue
        level, num = int(cells[1]), int(cells[2])
        points = []
        if num > 0:
            for entry in cells[3].split("#")[:num]:
                x, z = entry.split("_")
                points.append((float(x), float(z)))
        stones[level] = points
    return stones


def read_design(path):
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\n").split(",") for l in f if l.strip()]
    head = lines[0]
    return {int(cells[0]): dict(zip(head, cells)) for cells in lines[1:]}


def level_kind(level):
    if level % 5 == 0:
        return "boss"
    if level % 10 == 8:
        return "spike"
    return "normal"


# Arena layouts: (width, depth, obstacle boxes as (x, z, size x, size z)). Boxes outside the stone
# ring (|x| or |z| > 10.5) never touch a stone; the inner pillars are dropped where a stone is near.
LAYOUTS = {
    "small": (22, 22, []),
    "square": (26, 26, []),
    "wide": (32, 24, [(12.5, 0, 1, 6), (-12.5, 0, 1, 6)]),
    "tall": (24, 32, [(0, 12.5, 6, 1), (0, -12.5, 6, 1)]),
    "pillars": (26, 26, [(7.5, 7.5, 1.4, 1.4), (-7.5, 7.5, 1.4, 1.4), (7.5, -7.5, 1.4, 1.4), (-7.5, -7.5, 1.4, 1.4),
                         (0, 10.8, 2.2, 1), (0, -10.8, 2.2, 1), (10.8, 0, 1, 2.2), (-10.8, 0, 1, 2.2)]),
    "arena": (30, 30, [(12.2, 12.2, 2, 2), (-12.2, 12.2, 2, 2), (12.2, -12.2, 2, 2), (-12.2, -12.2, 2, 2)]),
    "cross": (28, 28, [(0, 11.7, 6, 1), (0, -11.7, 6, 1), (11.7, 0, 1, 6), (-11.7, 0, 1, 6)]),
    "nooks": (30, 30, [(11.7, 9, 1, 4), (-11.7, 9, 1, 4), (11.7, -9, 1, 4), (-11.7, -9, 1, 4),
                       (9, 11.7, 4, 1), (-9, 11.7, 4, 1), (9, -11.7, 4, 1), (-9, -11.7, 4, 1)]),
}
NORMAL_CYCLE = ["square", "wide", "square", "cross", "tall", "nooks", "square", "pillars"]

# Start point, heading (bronRot: 0 up +z, 1 down -z, 2 left -x, 3 right +x) and pass point; the
# snake starts on one side of the centre facing inwards, the gate waits on the other side.
STARTS = [((0, -4), 0, (0, 4)), ((0, 4), 1, (0, -4)), ((-4, 0), 3, (4, 0)), ((4, 0), 2, (-4, 0)),
          ((-3, -3), 0, (3, 3)), ((3, 3), 1, (-3, -3))]


def layout_for(level):
    if level <= 3:
        return "small"
    kind = level_kind(level)
    if kind == "boss":
        return "arena"
    if kind == "spike":
        return "pillars"
    return NORMAL_CYCLE[level % len(NORMAL_CYCLE)]


def box_distance(px, pz, box):
    """Distance from a point to an axis-aligned box on the ground (0 inside)."""
    x, z, sx, sz = box
    dx = max(abs(px - x) - sx / 2, 0)
    dz = max(abs(pz - z) - sz / 2, 0)
    return math.hypot(dx, dz)


def thunder_for(level):
    """Lightning of a level: gentle on the first levels, then from level 21 on every level, more
    often, wider and with less warning as the levels go on (hard levels strike more often)."""
    if level <= 3:
        return {"StartTime": 40, "WarningTime": 2, "Interval": 20, "DisapperaTimer": 2, "Range": 1.3}
    kind = level_kind(level)
    if level <= 20:
        if kind == "spike":
            return {"StartTime": 12, "WarningTime": 1.3, "Interval": 8, "DisapperaTimer": 2, "Range": 1.8}
        if kind == "boss":
            return {"StartTime": 15, "WarningTime": 1.5, "Interval": 10, "DisapperaTimer": 2, "Range": 1.6}
        return None
    t = (level - 21) / (LEVELS - 21)
    interval = round(20 - 13 * t, 1)
    return {"StartTime": 15 if kind == "normal" else 12, "WarningTime": round(2.0 - 1.0 * t, 2),
            "Interval": interval if kind == "normal" else round(0.8 * interval, 1), "DisapperaTimer": 2,
            "Range": round(1.4 + 0.5 * t, 2)}


def wave_condition(level):
    return 2 if level < 40 else 3 if level < 120 else 4


def free_spots(rng, count, taken, boxes, half_w, half_d, min_gap):
    """Points on a 1.5-unit lattice outside the centre square, clear of stones, boxes and each other."""
    spots = [(x * 1.5, z * 1.5) for x in range(-6, 7) for z in range(-6, 7)]
    spots = [(x, z) for x, z in spots if max(abs(x), abs(z)) >= 6 and abs(x) < half_w - 1.5 and abs(z) < half_d - 1.5]
    for i in range(len(spots) - 1, 0, -1):
        j = rng.below(i + 1)
        spots[i], spots[j] = spots[j], spots[i]
    chosen = []
    for x, z in spots:
        if len(chosen) == count:
            break
        if any(math.hypot(x - a, z - b) < min_gap for a, b in taken + chosen):
            continue
        if any(box_distance(x, z, b) < STONE_CLEARANCE for b in boxes):
            continue
        chosen.append((x, z))
    return chosen


def fence_wall(name, cx, cz, sx, sz, material, along_x):
    length = sx if along_x else sz
    n = max(1, math.ceil(length / 4.0))
    seg = length / n
    rails = []
    for i in range(n):
        off = -length / 2 + seg * (i + 0.5)
        rails.append(visual(f"rail_{i}", "fence", {"length": seg, "height": 1.1}, material,
                            position=[off, 0, 0] if along_x else [0, 0, off],
                            rotation=None if along_x else [0, 90, 0]))
    return obj(name, [{"type": "BoxCollider", "size": [sx, WALL_HEIGHT, sz], "center": [0, WALL_HEIGHT / 2, 0]}],
               rails, tag="Fence", layer="Wall", position=[cx, 0, cz])


def level_template(level, stones, design):
    layout = layout_for(level)
    width, depth, boxes = LAYOUTS[layout]
    boxes = [b for b in boxes if all(box_distance(x, z, b) >= STONE_CLEARANCE for x, z in stones)]
    theme = ((level - 1) // 20) % len(THEMES)
    hw, hd = width / 2, depth / 2
    t = WALL_THICKNESS
    rng = Rng(level * 7919 + 13)
    start, heading, gate = STARTS[(level - 1) % len(STARTS)]

    comp = {"type": "LevelNormal", "levelSize": [width, depth], "bronPoint": [start[0], 0, start[1]],
            "passPoint": [gate[0], 0, gate[1]], "bronRotate": heading,
            "NextMonsterWaveCondition": wave_condition(level),
            "PassStartCount": int(design[level]["pass_stars"])}
    thunder = thunder_for(level)
    if thunder:
        comp["ThunderData"] = thunder

    # The ground's own mesh is the lawn around the arena, a step below the sand bed, with the bed's
    # earth bank; the sand is its child.
    children = [
        obj("Ground", [{"type": "BoxCollider", "size": [width + 2 * t, 1, depth + 2 * t]},
                       mesh("meadow", width=MEADOW_SIZE, depth=MEADOW_SIZE, holeWidth=width + 2 * t,
                            holeDepth=depth + 2 * t, seed=5, lawnY=r3(0.5 + MEADOW_Y), bankTop=0.5,
                            bank=bank_colour(theme)),
                       renderer("Materials/meadow")],
            [visual("field", "sand", {"width": width, "depth": depth, "cell": 1.0, "seed": theme + 1},
                    f"Materials/ground_{theme}", position=[0, 0.51, 0])],
            tag="Ground", layer="GroundElement", position=[0, -0.5, 0]),
    ]
    fences = [
        fence_wall("Fence_North", 0, hd + t / 2, width + 2 * t, t, f"Materials/fence_{theme}", True),
        fence_wall("Fence_South", 0, -hd - t / 2, width + 2 * t, t, f"Materials/fence_{theme}", True),
        fence_wall("Fence_East", hw + t / 2, 0, t, depth, f"Materials/fence_{theme}", False),
        fence_wall("Fence_West", -hw - t / 2, 0, t, depth, f"Materials/fence_{theme}", False),
    ]
    for i, (x, z, sx, sz) in enumerate(boxes):
        fences.append(obj(f"Obstacle_{i}", [
            {"type": "BoxCollider", "size": [sx, WALL_HEIGHT, sz], "center": [0, WALL_HEIGHT / 2, 0]},
        ], [visual("block", "box", {"size": [sx, 1.2, sz]}, f"Materials/block_{theme}", position=[0, 0.6, 0]),
            visual("cap", "box", {"size": [sx + 0.1, 0.12, sz + 0.1]}, f"Materials/fence_{theme}",
                   position=[0, 1.26, 0])],
            tag="Fence", layer="Wall", position=[x, 0, z]))
    children.append(obj("Fences", children=fences))

    taken = list(stones)
    extras = []
    if level >= 6 and level % 4 == 2:
        n = min(5, 2 + level // 50)
        spots = free_spots(rng, n, taken, boxes, hw, hd, 2.0)
        taken += spots
        counts = {"star_green": 2, "white": 1} if level < 100 else {"star_green": 2, "star_red": 1, "white": 2}
        extras.append(obj("Flowers", children=[flower(f"flower_{i}", [x, 0, z], counts)
                                              for i, (x, z) in enumerate(spots)]))
    if level >= 10 and level % 6 == 4:
        spots = free_spots(rng, 1, taken, boxes, hw - 2, hd - 2, 4.5)
        if spots:
            cx, cz = spots[0]
            cells = [(cx + (i - 0.5) * 2, cz + (j - 0.5) * 2, i, j) for i in range(2) for j in range(2)]
            tiles = [ground_tile(f"tile_{i}_{j}", [x, 0, z]) for x, z, i, j in cells]
            taken += [(x, z) for x, z, _, _ in cells]
            extras.append(obj("GroundTiles", children=tiles))
    if level >= 5 and level % 7 == 5:
        spots = free_spots(rng, 1, taken, boxes, hw - 2, hd - 2, 3.0)
        if spots:
            cx, cz = spots[0]
            # A short row of loose segments pointing at the centre, to be collected for length.
            dx, dz = (-1 if cx > 0 else 1) if abs(cx) >= abs(cz) else 0, 0 if abs(cx) >= abs(cz) else (-1 if cz > 0 else 1)
            bodies = [snake_body([cx + dx * 0.9 * k, 0.5, cz + dz * 0.9 * k]) for k in range(3)]
            extras.append(obj("LooseBodies", children=bodies))
    children += extras
    return obj(f"Level_{level}", [comp], children)


# ---------------------------------------------------------------------------------------------
# Prop icons (PNG, drawn here so no image editor is needed).
# ---------------------------------------------------------------------------------------------

ICON_COLOURS = {row[0]: tuple(int(row[4][i:i + 2], 16) for i in (1, 3, 5)) for row in PROP_ROWS}


def inside(polygon, u, v):
    """Even-odd point-in-polygon test."""
    hit = False
    for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
        if (ay > v) != (by > v) and u < ax + (v - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def icon_pixel(kind, x, y, n):
    u, v = (x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1
    r = math.hypot(u, v)
    base = ICON_COLOURS[kind]
    if r > 0.96:
        return (0, 0, 0, 0)
    if r > 0.84:
        return (40, 30, 20, 255)
    white = False  # a kind without a drawing here is a plain disc of its colour
    if kind == "speed":  # a lightning bolt
        white = inside([(0.18, -0.78), (-0.38, 0.08), (-0.04, 0.08), (-0.18, 0.78), (0.38, -0.08), (0.04, -0.08)], u, v)
    elif kind == "mosterspeed":  # a slow ring with a dot
        white = 0.3 < r < 0.45 or r < 0.12
    elif kind == "ap":  # a burst of power
        white = r < 0.36 + 0.2 * math.cos(8 * math.atan2(v, u))
    elif kind == "tailspeed":  # two chevrons
        white = any(abs(abs(u) * 0.8 - (v - off)) < 0.1 and abs(u) < 0.5 for off in (-0.35, 0.15))
    elif kind == "range":  # a magnet-like arc
        white = 0.38 < r < 0.6 and v > -0.2
    elif kind == "invincible":  # a shield
        white = abs(u) < 0.45 - max(0.0, v) * 0.55 and -0.55 < v < 0.75
    return (255, 255, 255, 255) if white else base + (255,)


def png(width, height, pixel):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------

def build(assets, design_path):
    stones = read_stones(assets)
    design = read_design(design_path)
    out = {}
    for level in range(1, LEVELS + 1):
        out[f"Levels/{level}.json"] = template_text(level_template(level, stones.get(level, []), design))
    for mtype in TYPES:
        for size in SIZES:
            out[f"SceneObject/Monster/MonsterUseing/monster_{mtype}_{size}.json"] = template_text(monster(mtype, size))
    for kind in STAR_KINDS:
        out[f"SceneObject/Star/{kind}.json"] = template_text(star(kind))
    out["SceneObject/Stone/normal_stone.json"] = template_text(stone())
    out["SceneObject/LevelPassGo/LevelPassGo.json"] = template_text(level_pass_go())
    for kind in PROP_KINDS:
        out[f"SceneObject/Prop/prop_{kind}.json"] = template_text(prop(kind))
        out[f"UI/PropIcon/prop_{kind}.png"] = png(64, 64, lambda x, y, k=kind: icon_pixel(k, x, y, 64))
        out[f"UI/PropIcon/prop_{kind}.json"] = template_text(prop_icon(kind))
    out["SceneObject/Ground/ground_tile.json"] = template_text(ground_tile())
    out["SceneObject/Ground/grass.json"] = template_text(grass_template())
    out["SceneObject/Ground/green_patch.json"] = template_text(patch("green_patch", "Materials/green_patch", grow=True))
    out["SceneObject/Ground/thunder_patch.json"] = template_text(patch("thunder_patch", "Materials/thunder_patch"))
    out["SceneObject/Flower/flower.json"] = template_text(flower())
    for name, node in effects().items():
        out[f"Effect/{name}.json"] = template_text(node)
    for name, m in materials().items():
        out[f"Materials/{name}.json"] = flat_json(m)
    return {path: (data if isinstance(data, bytes) else data.encode("utf-8")) for path, data in out.items()}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"), help="assets folder to write into")
    ap.add_argument("--tables", default=os.path.join(ROOT, "assets"), help="assets folder holding DataTables/")
    ap.add_argument("--design", default=os.path.join(ROOT, "tools", "tablegen", "level_design.csv"))
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args()

    files = build(args.tables, args.design)
    if args.check:
        bad = []
        for rel, data in sorted(files.items()):
            path = os.path.join(args.out, rel)
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        bad.append(path)
            except OSError:
                bad.append(path)
        for path in bad:
            print(f"{path}: differs from the generator's output", file=sys.stderr)
        return 1 if bad else 0
    for rel, data in sorted(files.items()):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
