#!/usr/bin/env python3
"""Generates the data tables of assets/DataTables/ (one wave table per level and eleven more) and
the level design sheet. The number of levels is the game's (src/tables/LevelCount.h).

Everything is derived from a few curves (see docs/data.md, "Data tables"): the skill tables set
what a player can buy, the expected skill level at each game level follows from how fast the
rewards let a player buy, and the monsters of each level are sized against the skills the player
is expected to own there. Output is deterministic: the same script always writes the same bytes.

    tablegen.py                      write assets/DataTables/*.csv and tools/tablegen/level_design.csv
    tablegen.py --out DIR --design FILE   write elsewhere (the regeneration test does this)
    tablegen.py --check              compare with the committed files; exit 1 on any difference
"""

import argparse
import functools
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The arenas and the stone's size: the stones keep a head's width from the level's fences.
sys.path.insert(0, os.path.join(ROOT, "tools", "levelgen"))
import levelgen  # noqa: E402


def read_level_count(root):
    """The number of levels: the game's own constant in src/tables/LevelCount.h."""
    path = os.path.join(root, "src", "tables", "LevelCount.h")
    with open(path, encoding="utf-8") as f:
        found = re.search(r"kLevelCount = (\d+);", f.read())
    if not found:
        sys.exit(f"{path}: no kLevelCount")
    return int(found.group(1))


LEVELS = read_level_count(ROOT)
SIZES = levelgen.SIZES
# Monster type words (the game's, src/tables/MonsterTypes.h); each needs the templates
# monster_<type>_<size> for all four sizes.
#   germ: plain; sticky: slows the snake while biting (speed skill);
#   bomber: explodes on death (bomb skill); splitter: splits in two smaller ones (split skill).
TYPES = levelgen.TYPES
# The prop kinds by prop id with the "propitem" value and seconds (src/tables/PropKinds.h).
PROP_ROWS = levelgen.PROP_ROWS

# Stars a monster of each size scatters (AwardStar counts of the templates); splitting monsters
# give none themselves, their small descendants do.
STARS = {"small": 3, "middle": 5, "big": 8, "huge": 30}
PASS_SHARE = 0.55

# ---------------------------------------------------------------------------------------------
# Skills: value and price of every skill level.
# ---------------------------------------------------------------------------------------------

SKILLS = {
    # name: (rows, value(k), base price, price growth per level, expected levels per game level)
    "hp": (100, lambda k: round(30 * 1.05 ** (k - 1)), 400, 1.147, 1 / 4),
    "ap": (100, lambda k: round(10 * 1.06 ** (k - 1)), 600, 1.109, 1 / 3),
    "speed": (30, lambda k: 6.0 + 0.12 * (k - 1), 800, 1.41, 1 / 10),
    # The fold speed levels off: a loop folds for at least a little longer than an exploding
    # germ takes to swell, so the head is still safe when the germ inside the loop bursts.
    "tail_speed": (30, lambda k: 12.0 + 9.5 * (1 - 0.92 ** (k - 1)), 800, 1.41, 1 / 10),
    "money_range": (30, lambda k: 2.0 + 0.1 * (k - 1), 800, 1.41, 1 / 10),
    "daily_money": (30, lambda k: max(k, round(1.25 ** (k - 1))), 1000, 1.41, 1 / 10),
}
INT_SKILLS = {"hp", "ap", "daily_money"}
REWARD_SHARE = 0.8  # of the expected spending per level a single clean pass pays


def nice(x, digits=3):
    """Rounds to `digits` significant figures (prices and rewards read as round numbers)."""
    if x < 10:
        return int(round(x))
    e = int(math.floor(math.log10(x))) - (digits - 1)
    step = 10 ** max(e, 0)
    return int(round(x / step) * step)


def price(skill, k):
    _, _, base, growth, _ = SKILLS[skill]
    return base * growth ** (k - 1)


def skill_prices(skill):
    rows = SKILLS[skill][0]
    out = []
    prev = 0
    for k in range(1, rows + 1):
        if k == rows:
            out.append(0)  # the last level is the maximum: nothing more to buy
            continue
        p = nice(price(skill, k))
        p = max(p, prev + 10)
        out.append(p)
        prev = p
    return out


def expected_level(skill, level):
    """The skill level a player is expected to own when starting `level` (real-valued)."""
    rows, _, _, _, rate = SKILLS[skill]
    return min(rows, 1 + (level - 1) * rate)


@functools.lru_cache(maxsize=None)
def skill_values(skill):
    """The value column of a skill table; every level bought raises it, also where rounding
    of the curve would repeat a value."""
    rows, value, _, _, _ = SKILLS[skill]
    out = []
    for k in range(1, rows + 1):
        v = int(value(k)) if skill in INT_SKILLS else round(float(value(k)), 2)
        if out and v <= out[-1]:
            v = out[-1] + 1
        out.append(v)
    return tuple(out)


def interpolated(skill, e):
    values = skill_values(skill)
    i = min(int(e), len(values) - 1)
    f = e - i
    lo = values[i - 1]
    hi = values[min(i, len(values) - 1)]
    return lo + (hi - lo) * f


def expected_ap(level):
    """The attack the player is expected to have at `level`, between two skill levels."""
    return interpolated("ap", expected_level("ap", level))


def expected_hp(level):
    return interpolated("hp", expected_level("hp", level))


def level_kind(level):
    if level % 5 == 0:
        return "boss"
    if level % 10 == 8:
        return "spike"
    return "normal"


def coin_award(level):
    spend = sum(SKILLS[s][4] * price(s, expected_level(s, level)) for s in SKILLS)
    factor = {"boss": 1.5, "spike": 1.3, "normal": 1.0}[level_kind(level)]
    return nice(REWARD_SHARE * spend * factor)


# ---------------------------------------------------------------------------------------------
# Deterministic random numbers (independent of the Python version).
# ---------------------------------------------------------------------------------------------

class Rng:
    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019) & 0xFFFFFFFFFFFFFFFF

    def next(self):
        # splitmix64
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n


# ---------------------------------------------------------------------------------------------
# Monsters of a level.
# ---------------------------------------------------------------------------------------------

HP_FACTOR = {
    "normal": {"small": 0.9, "middle": 1.8, "big": 2.6},
    "hard": {"small": 1.0, "middle": 2.0, "big": 3.2},
}
ATTACK_FACTOR = {"small": 0.8, "middle": 1.0, "big": 1.2, "huge": 1.5}
BOSS_TYPES = ["germ", "sticky", "bomber", "germ", "splitter"]


def wave_count(level):
    if level <= 3:
        n = 2
    elif level <= 12:
        n = 3
    elif level <= 40:
        n = 4
    elif level <= 100:
        n = 5
    else:
        n = 6
    return max(n, 3) if level_kind(level) == "boss" else n


# From level 20 the germs' hit points outgrow the expected attack, a fifth more by the last level:
# the later levels take more loops and longer among the germs, so they get harder for a player
# on schedule instead of staying as hard as level 20.
LOOP_RAMP_FROM = 20
LOOP_RAMP = 0.2


def loop_ramp(level):
    return 1 + LOOP_RAMP * max(0, level - LOOP_RAMP_FROM) / (LEVELS - LOOP_RAMP_FROM)


def monster_stats(level, mtype, size):
    kind = level_kind(level)
    hard = kind != "normal"
    a = expected_ap(level) * loop_ramp(level)
    h = expected_hp(level)
    if size == "huge":
        hp = (1.0 if mtype == "splitter" else 6 + level / 20) * a
    elif mtype == "splitter":
        # Every piece of a splitter keeps the parent's hit points: one loop per piece.
        hp = (1.0 if hard else 0.9) * a
    else:
        hp = HP_FACTOR["hard" if hard else "normal"][size] * a
    attack = ATTACK_FACTOR[size] * h / (20 if hard else 28)
    return max(1, int(round(hp))), round(attack, 2)


class Quota:
    """Hands out items in the shares of their weights. Each pick takes the item furthest behind
    its share (a little noise varies the order), so a level holds the mix its weights promise
    instead of whatever independent draws give: with draws, two levels side by side could differ
    by half their bombers, and the pass rate jumped with them."""

    def __init__(self, rng):
        self.rng = rng
        self.owed = {}

    def pick(self, pairs, allowed=lambda item: True):
        total = sum(w for _, w in pairs)
        for item, w in pairs:
            self.owed[item] = self.owed.get(item, 0.0) + w / total
        best = max((item for item, _ in pairs if allowed(item)),
                   key=lambda item: self.owed[item] + self.rng.below(1000) / 4000)
        self.owed[best] -= 1
        return best


def size_weights(level):
    if level == 2:
        return [("small", 3), ("middle", 1)]
    return [("small", max(2.0, 6 - level / 25)), ("middle", 3 + level / 50), ("big", 1 + level / 40)]


# Exploding germs (the blast takes the head with it) grow from a tenth of a level's germs to about
# a fifth.
BOMBER_FROM = 8
BOMBER_WEIGHT = (1.0, 3.5)  # at level BOMBER_FROM and at the last level


def bomber_weight(level):
    lo, hi = BOMBER_WEIGHT
    return lo + (hi - lo) * (level - BOMBER_FROM) / (LEVELS - BOMBER_FROM)


def type_weights(level):
    pairs = [("germ", 6)]
    if level >= 4:
        pairs.append(("sticky", 2))
    if level >= BOMBER_FROM:
        pairs.append(("bomber", bomber_weight(level)))
    if level >= 12:
        pairs.append(("splitter", 1 + level / 60))
    return pairs


def pick_type(quota, level, size):
    # Splitters come in sizes that can split; their turn waits for the next larger germ.
    return quota.pick(type_weights(level), lambda t: t != "splitter" or size != "small")


def level_monsters(level):
    """The wave rows of a level: list of (type, size, hp, attack, wave)."""
    rng = Rng(level * 7919 + 1)
    sizes, types = Quota(rng), Quota(rng)
    rows = []
    waves = wave_count(level)
    base = min(12, 4 + level // 20)
    for w in range(1, waves + 1):
        if level_kind(level) == "boss" and w == 2:
            btype = BOSS_TYPES[(level // 5 - 1) % len(BOSS_TYPES)]
            if btype == "splitter" and level < 25:
                btype = "germ"
            rows.append((btype, "huge") + monster_stats(level, btype, "huge") + (w,))
            for _ in range(max(2, base // 2)):
                size = "small" if rng.below(3) else "middle"
                mtype = pick_type(types, level, "small")
                rows.append((mtype, size) + monster_stats(level, mtype, size) + (w,))
            continue
        count = min(12, base + (w - 1) // 2)
        for i in range(count):
            size = "small" if level == 1 else sizes.pick(size_weights(level))
            # From level 3 the last wave always ends on a big one: its hit points are what the
            # pre-level warning compares.
            forced = level >= 3 and w == waves and i == count - 1
            if forced:
                size = "big"
            # Level 1 ends on a middle germ: two loops, so a new player sees its colour tell how
            # many loops are left before the first level is over.
            if level == 1 and w == waves and i == count - 1:
                size = "middle"
            mtype = pick_type(types, level, size)
            if forced and mtype == "splitter":
                mtype = "germ"
            rows.append((mtype, size) + monster_stats(level, mtype, size) + (w,))
    return rows


def stars_of(mtype, size):
    if mtype == "splitter" and size != "small":
        return STARS["small"] * 2 ** (SIZES.index(size))
    return STARS[size]


# ---------------------------------------------------------------------------------------------
# Props and stones.
# ---------------------------------------------------------------------------------------------

PROP_CYCLE = [0, 2, 4, 3, 1]


def level_props(level):
    n = 1 if level <= 10 else 2 if level <= 40 else 3 if level <= 100 else 4
    counts = {}
    for j in range(n):
        pid = PROP_CYCLE[(level - 1 + 2 * j) % len(PROP_CYCLE)]
        counts[pid] = counts.get(pid, 0) + 1
    if level_kind(level) == "boss":
        counts[5] = counts.get(5, 0) + 1
    return sorted(counts.items())


def level_stones(level):
    """Stones as (x, z, hidden monster (type, size, hp, attack) or None, prop id or -1)."""
    if level <= 2:
        return []
    num = min(8, 2 + level // 20)
    rng = Rng(level * 104729 + 7)
    grid = [(x, z) for x in range(-9, 10, 3) for z in range(-9, 10, 3) if max(abs(x), abs(z)) > 3]
    for i in range(len(grid) - 1, 0, -1):
        j = rng.below(i + 1)
        grid[i], grid[j] = grid[j], grid[i]
    stones = []
    prop_slots = 1 if level < 30 else 2
    for i in range(num):
        gx, gz = grid[i]
        x = gx + (rng.below(11) - 5) / 10
        z = gz + (rng.below(11) - 5) / 10
        monster = None
        if level >= 6 and i % 3 == 1:
            mtype = "germ" if level < 10 else ["germ", "sticky", "bomber"][rng.below(3 if level >= 20 else 2)]
            size = "small" if level < 15 or rng.below(2) else "middle"
            monster = (mtype, size) + monster_stats(level, mtype, size)
        prop = -1
        if i < prop_slots:
            prop = 5 if (level_kind(level) == "boss" and i == 0) else PROP_CYCLE[(level + i) % len(PROP_CYCLE)]
        stones.append((x, z, monster, prop))
    return spaced_stones(level, stones)


# The snake's head is a sphere of 1.0 across. It wedges for good in a notch narrower than itself
# (between two stones, or a stone and a fence), so every stone keeps at least this much open
# ground to every other stone and to every fence of its level. A stone that breaks the rule is
# moved, with its hidden monster and prop, to the nearest spot (in tenths) that keeps it; the
# others stay where the grid put them.
HEAD_WIDTH = 1.0
STONE_RING = 9.5  # stones lie within |x|, |z| <= 9.5 ...
STONE_CENTRE = levelgen.CENTRE  # ... and out of the centre square, where the start and the gate are
# Moves tried, nearest first (ties by x, then z), in tenths of a unit.
NUDGES = sorted(((dx, dz) for dx in range(-40, 41) for dz in range(-40, 41)),
                key=lambda d: (d[0] * d[0] + d[1] * d[1], d[0], d[1]))


def stone_room(x, z, others, walls, boxes):
    """Whether a stone at (x, z) leaves a head's width to the other stones, the arena's walls
    (half width, half depth) and the obstacle boxes."""
    reach = levelgen.STONE_RADIUS + HEAD_WIDTH - 1e-9
    hw, hd = walls
    if hw - abs(x) < reach or hd - abs(z) < reach:
        return False
    if any(levelgen.box_distance(x, z, b) < reach for b in boxes):
        return False
    return all(math.hypot(x - a, z - b) >= levelgen.STONE_RADIUS + reach for a, b in others)


def spaced_stones(level, stones):
    width, depth, boxes = levelgen.LAYOUTS[levelgen.layout_for(level)]
    walls = (width / 2, depth / 2)
    out = list(stones)
    moved = set()
    while True:
        # The level generator leaves out an obstacle that comes near a stone (levelgen's
        # STONE_CLEARANCE); the rest have to keep their distance.
        kept = [b for b in boxes if all(levelgen.box_distance(x, z, b) >= levelgen.STONE_CLEARANCE
                                        for x, z, _, _ in out)]
        changed = False
        for i, (x, z, monster, prop) in enumerate(out):
            earlier = [(a, b) for a, b, _, _ in out[:i]]
            if stone_room(x, z, earlier, walls, kept):
                continue
            # A moved stone keeps clear of every obstacle of the layout, so it never takes one
            # out of the level.
            others = earlier + [(a, b) for a, b, _, _ in out[i + 1:]]
            for dx, dz in NUDGES:
                nx, nz = (round(x * 10) + dx) / 10, (round(z * 10) + dz) / 10
                if max(abs(nx), abs(nz)) > STONE_RING or max(abs(nx), abs(nz)) < STONE_CENTRE:
                    continue
                if stone_room(nx, nz, others, walls, boxes):
                    break
            else:
                sys.exit(f"level {level}: no room for stone {i + 1} at ({x}, {z})")
            assert i not in moved, (level, i)
            moved.add(i)
            out[i] = (nx, nz, monster, prop)
            changed = True
        if not changed:
            return out


# ---------------------------------------------------------------------------------------------
# Writing.
# ---------------------------------------------------------------------------------------------

def num(x):
    if isinstance(x, int):
        return str(x)
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def table(names, types, notes, rows):
    lines = [",".join(["##"] + names), ",".join(["#type"] + types), ",".join(["#note"] + notes)]
    for r in rows:
        lines.append(",".join([""] + [num(c) if not isinstance(c, str) else c for c in r]))
    for line in lines:
        assert "\r" not in line and "\n" not in line
    return "".join(line + "\r\n" for line in lines)


def percent_list(counter, order):
    total = sum(counter.values())
    return "/".join(f"{k}:{round(100 * counter[k] / total)}" for k in order if counter.get(k))


def build():
    files = {}
    design = ["level,kind,waves,monsters,stars,pass_stars,expected_ap_level,expected_hp_level,"
              "warns_attack,warns_hp,coin_award"]

    # Skills.
    for skill, (rows, _, _, _, _) in SKILLS.items():
        prices = skill_prices(skill)
        values = skill_values(skill)
        data = [[k, values[k - 1], prices[k - 1]] for k in range(1, rows + 1)]
        files[f"snake_skill_{skill}"] = table(
            [f"{skill}_level", f"{skill}_value", f"{skill}_money"], ["int", "int" if skill in INT_SKILLS else "float", "int"],
            ["skill level", "value at this level", "price of the next level (0 at the maximum)"], data)

    level_rows, award_rows, stone_rows = [], [], []
    ap_values = skill_values("ap")
    hp_values = skill_values("hp")

    def ap_value(k):
        return ap_values[k - 1]

    def hp_value(k):
        return hp_values[k - 1]
    for level in range(1, LEVELS + 1):
        monsters = level_monsters(level)
        files[f"Level_{level}"] = table(
            ["index", "enemtType", "enemySize", "enemyBlood", "enemyAttack", "enemyWave"],
            ["int", "string", "string", "int", "float", "int"],
            ["monster number", "type word", "size word", "hit points", "attack per bite", "wave"],
            [[i + 1, t, s, hp, att, w] for i, (t, s, hp, att, w) in enumerate(monsters)])

        regular = [m for m in monsters if m[1] != "huge"]
        boss = [m for m in monsters if m[1] == "huge"]
        by_size_hp = {s: max((m[2] for m in regular if m[1] == s and m[0] != "splitter"), default=0) for s in SIZES[:3]}
        by_size_att = {s: max((m[3] for m in regular if m[1] == s), default=0) for s in SIZES[:3]}
        max_hp = max(m[2] for m in regular)
        max_att = max(m[3] for m in regular)
        boss_hp = boss[0][2] if boss else 0
        boss_att = boss[0][3] if boss else 0
        waves = wave_count(level)
        per_wave = [sum(1 for m in monsters if m[4] == w) for w in range(1, waves + 1)]
        types, sizes = {}, {}
        for m in monsters:
            types[m[0]] = types.get(m[0], 0) + 1
            sizes[m[1]] = sizes.get(m[1], 0) + 1
        props = level_props(level)
        exp_ap_level = int(expected_level("ap", level))
        exp_hp_level = int(expected_level("hp", level))
        level_rows.append([
            level, sum(m[2] for m in monsters),
            "/".join(num(x) for x in [max_hp, by_size_hp["small"], by_size_hp["middle"], by_size_hp["big"], boss_hp]),
            "/".join(str(c) for c in per_wave), str(len(monsters)), str(ap_value(exp_ap_level)),
            percent_list(types, TYPES), percent_list(sizes, SIZES),
            "/".join(num(x) for x in [max_att, by_size_att["small"], by_size_att["middle"], by_size_att["big"], boss_att]),
            "/".join(str(round(100 * c / len(monsters))) for c in per_wave),
            "/".join(f"{pid}_{count}" for pid, count in props),
        ])

        award = coin_award(level)
        award_rows.append([level, award, 3 * award, award])

        stones = level_stones(level)
        if stones:
            def col(f):
                return "#".join(f(s) for s in stones)
            stone_rows.append([
                level, len(stones),
                col(lambda s: f"{num(s[0])}_{num(s[1])}"),
                col(lambda s: s[2][0] if s[2] else "stone"),
                col(lambda s: s[2][1] if s[2] else "stone"),
                col(lambda s: num(s[2][2]) if s[2] else "stone"),
                col(lambda s: num(s[2][3]) if s[2] else "stone"),
                col(lambda s: str(s[3]) if s[3] >= 0 else "stone"),
            ])
        else:
            stone_rows.append([level, 0, "", "", "", "", "", ""])

        stars = sum(stars_of(m[0], m[1]) for m in monsters)
        stars += sum(stars_of(s[2][0], s[2][1]) for s in stones if s[2])
        warns_attack = level <= 40 and max_hp >= 3 * ap_value(exp_ap_level)
        warns_hp = level <= 40 and 18 * max_att >= hp_value(exp_hp_level)
        design.append(",".join(str(x) for x in [
            level, level_kind(level), waves, len(monsters), stars, math.ceil(PASS_SHARE * stars),
            exp_ap_level, exp_hp_level, int(warns_attack), int(warns_hp), award]))

    files["Level"] = table(
        ["levelIndex", "allBlood", "enemyBlood", "enemyNum", "attNum", "attack", "enemyTypePercent",
         "sizePercent", "enemyAttack", "wavePercent", "item_amount"],
        ["int", "int", "string", "string", "string", "string", "string", "string", "string", "string", "string"],
        ["level id", "hit points of all wave monsters", "max regular/small/middle/big/boss hit points",
         "monsters per wave", "monsters in all", "expected snake attack", "type shares %", "size shares %",
         "max regular/small/middle/big/boss attack", "wave shares %", "props: id_count/..."],
        level_rows)
    files["level_award"] = table(
        ["level", "coin_award", "triple_coin_award", "big_award_coin"], ["int"] * 4,
        ["level id", "coins for a pass", "three times (stored)", "grand reward coins per slot unit"],
        award_rows)
    files["Stone"] = table(
        ["level", "num", "posx", "enemtType", "enemySize", "enemyBlood", "enemyAttack", "PorpID"],
        ["int", "int", "string", "string", "string", "string", "string", "string"],
        ["level id", "stones", "x_z per stone", "hidden monster type or stone", "hidden monster size",
         "hidden monster hit points", "hidden monster attack", "prop id or stone"],
        stone_rows)
    files["propitem"] = table(
        ["propid", "proptype", "value", "durationtime", "destorytime", "path", "direction", "UIItemPath"],
        ["int", "string", "float", "float", "float", "string", "string", "string"],
        ["prop id", "kind word", "effect value", "seconds", "seconds at rest (stored)", "pick-up template",
         "stored", "prop list icon"],
        [[pid, kind, value, dur, 10.0, f"SceneObject/Prop/prop_{kind}", "up", f"UI/PropIcon/prop_{kind}"]
            for pid, (kind, value, dur, _, _) in enumerate(PROP_ROWS)])
    files["loginAward"] = table(
        ["propid", "proptype", "value"], ["int", "int", "int"],
        ["sign-in day", "0 coins (times the highest passed level), 1 diamonds", "amount"],
        [[1, 0, 100], [2, 0, 150], [3, 1, 5], [4, 0, 200], [5, 0, 300], [6, 1, 10], [7, 1, 20]])
    assert len(files) == LEVELS + 11, len(files)
    return files, "".join(line + "\n" for line in design)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(root, "assets", "DataTables"))
    ap.add_argument("--design", default=os.path.join(root, "tools", "tablegen", "level_design.csv"))
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args()

    files, design = build()
    outputs = {os.path.join(args.out, name + ".csv"): text for name, text in files.items()}
    outputs[args.design] = design
    if args.check:
        bad = []
        for path, text in sorted(outputs.items()):
            try:
                with open(path, "rb") as f:
                    if f.read() != text.encode("utf-8"):
                        bad.append(path)
            except OSError:
                bad.append(path)
        for path in bad:
            print(f"{path}: differs from the generator's output", file=sys.stderr)
        return 1 if bad else 0
    os.makedirs(args.out, exist_ok=True)
    for path, text in outputs.items():
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        with open(path, "wb") as f:
            f.write(text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
