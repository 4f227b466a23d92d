#!/usr/bin/env python3
"""Seeds the fuzz corpora (fuzz/corpus/<Target>/) from the shipped assets.

Each seed is a small real input: a template, a configuration record, a table cut to its first
rows, the string table, scripts and time texts of the forms the game reads. Fuzzing adds its
own inputs beside these; running this again rewrites only the seeds (files named seed-*).
Usage: tools/fuzzseed/fuzzseed.py [repository root]
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
ASSETS = ROOT / "assets"
CORPUS = ROOT / "fuzz" / "corpus"
# Templates above this size are left out: fuzzing works best on small inputs.
MAX_TEMPLATE_BYTES = 2048
MAX_TEMPLATES = 40
TABLE_ROWS = 6


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"seed-{name}").write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))


def templates():
    files = sorted(p for p in ASSETS.rglob("*.json")
                   if p.stat().st_size <= MAX_TEMPLATE_BYTES
                   and p.relative_to(ASSETS).parts[0] not in ("Config", "Localization", "Levels",
                                                              "Materials"))
    # Spread over the folders rather than the first alphabetically.
    step = max(1, len(files) // MAX_TEMPLATES)
    for p in files[::step][:MAX_TEMPLATES]:
        write("Template", str(p.relative_to(ASSETS)).replace("/", "_"), p.read_bytes())


def tables():
    tables = ["Level", "Stone", "level_award", "loginAward", "propitem", "snake_skill_ap",
              "snake_skill_daily_money", "snake_skill_hp", "snake_skill_money_range",
              "snake_skill_speed", "snake_skill_tail_speed", "Level_1", "Level_57", "Level_200"]
    for name in tables:
        text = (ASSETS / "DataTables" / f"{name}.csv").read_bytes()
        # Tables end their lines with CR LF; the readers split at CR.
        lines = text.split(b"\r")
        cut = b"\r".join(lines[: 2 + TABLE_ROWS + 1])
        write("TableReader", f"{name}.csv", name.encode() + b"\n" + cut)
    write("TableReader", "lf-only.csv", b"Level\n##,levelIndex\n#type,int\n,1\n,2\n")


def configs():
    for p in sorted((ASSETS / "Config").glob("*.json")):
        write("ConfigRecord", p.name, p.stem.encode() + b"\n" + p.read_bytes())


def localization():
    text = (ASSETS / "Localization" / "Strings.json").read_bytes()
    write("Localization", "Strings.json", text)
    doc = json.loads(text)
    small = {"languages": doc["languages"], "terms": dict(list(doc["terms"].items())[:3])}
    write("Localization", "three-terms.json", json.dumps(small, ensure_ascii=False, indent=1))


def scripts():
    write("Script", "steer.txt", "# steer a little, then look\n0.1 joystick 0.5 -0.25\n"
                                 "0.5 dump early\n0.8 release\n1.0 key space\n2 quit\n")
    write("Script", "click.txt", "0 click UIHome/StartButton\r\n1.5 screenshot /tmp/x.png\r\n3 quit\r\n")
    write("Script", "bom.txt", "\ufeff0 key esc\n0.25 joystick -1 1 # full tilt\n1e1 dump\n")


def times():
    for i, t in enumerate(["2026-01-01 12:00:00", "0001-01-01 00:00:00", "2024-02-29 23:59:59",
                           "9999-12-31 23:59:59", "2023-02-29 10:00:00", "2026-1-1 1:2:3"]):
        write("TimeText", f"{i}.txt", t)


def profiles():
    profile = {"Coin": 120, "Diamond": 5, "Vigor": 60, "GameLevel": 3, "GrandProgress": 40,
               "ap": 2, "dailymoney": 1, "hp": 1, "rangevalue": 1, "speed": 1, "tailspeed": 1,
               "moneymultiply": 1, "signDay": 2, "lastSignDay": "2026-01-01 12:00:00",
               "vigorLastTime": "2026-01-01 12:00:00", "dailymoneyLastTime": "2026-01-01 12:00:00",
               "language": "English", "isNewPlay": False}
    text = json.dumps(profile, indent=1)
    write("ProfileLoader", "profile.json", text + text)  # the loader's halves: file, then backup
    write("ProfileLoader", "truncated.json", text + text[: len(text) // 2])


for seed in (templates, tables, configs, localization, scripts, times, profiles):
    seed()
