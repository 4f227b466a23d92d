#!/usr/bin/env python3
"""Writes the slot machine's templates (assets/UI/TriggerWin.json and, under assets/UI/TriggerWin/,
the reel SlotScrollView.json and its cell SlotItem.json).

Laid out for the 1080 x 1920 reference, centre-anchored. The panel's "SlotBg/Slot" row places
the reels side by side; each reel is a masked window whose "Content" column holds three cells
(made by the reel at run time) and scrolls down. At rest the middle cell sits in the middle of
the window, between the gold pay lines, and the neighbours show in part above and below.
"""
import json
import pathlib

UI = pathlib.Path(__file__).resolve().parents[2] / "assets" / "UI"

CELL_W, CELL_H, CELL_GAP = 240, 220, 20
# The window shows the middle cell and 90 of each neighbour: low enough that the top cell still
# covers the window's top edge when the content has moved half a cell (no gap), and that the
# cell recycled from the bottom has already left the window (no jump).
REEL_W, REEL_H = 260, 440
REEL_GAP = 30
# The rounded sprite is drawn in nine patches, so its corners keep their shape at any size.
SLICED = {"imageType": "Sliced", "spriteBorder": 40}


def rect(pos=(0, 0), size=(0, 0), stretch=False):
    return {"type": "RectTransform", "anchorMin": [0, 0] if stretch else [0.5, 0.5],
            "anchorMax": [1, 1] if stretch else [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, comps, children=(), active=True):
    n = {"name": name, "layer": "UI", "active": active, "components": comps}
    if children:
        n["children"] = list(children)
    return n


def image(name, pos, size, color, sprite=None, hits=False):
    img = {"type": "Image", "color": color, "raycastTarget": hits}
    if sprite:
        img["sprite"] = sprite
        if sprite == "UI/Sprites/button":
            img.update(SLICED)
    return node(name, [rect(pos, size), img])


def text(name, pos, size, font, color="#FFFFFF", term=None, value=""):
    comps = [rect(pos, size), {"type": "Text", "text": value, "fontSize": font, "color": color,
                               "alignment": "MiddleCenter", "raycastTarget": False}]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return node(name, comps)


def trigger_win():
    row = REEL_W * 3 + REEL_GAP * 2
    machine = node("SlotBg", [rect((0, 120), (row + 80, REEL_H + 120)),
                              {"type": "Image", "sprite": "UI/Sprites/button", **SLICED, "color": "#6B2FB8"}], [
        image("Inner", (0, 0), (row + 40, REEL_H + 80), "#3A1670", "UI/Sprites/button"),
        node("Slot", [rect((0, 0), (row, REEL_H)),
                      {"type": "HorizontalLayoutGroup", "spacing": REEL_GAP, "childAlignment": "MiddleCenter",
                       "childForceExpandWidth": False, "childForceExpandHeight": False}]),
    ])
    start = node("StartBtn", [rect((0, -400), (620, 190)),
                              {"type": "Image", "sprite": "UI/Sprites/button", **SLICED, "color": "#3FA34D"},
                              {"type": "Button", "colors": {"disabledColor": "#9A9A9A"}},
                              {"type": "BtnClickSound", "audioClips": ["Audio/button_click"]},
                              {"type": "AudioSource", "clip": "Audio/button_click", "playOnAwake": False}],
                 [text("Label", (0, 0), (600, 90), 52, term="Slot/Spin")])
    return node("TriggerWin", [rect(stretch=True), {"type": "TriggerWin"}], [
        # The screen around the machine is the close button; it is opaque, as the level end
        # behind it would show through the title.
        # It stays as dark while locked during a spin (no disabled tint). Its round "X", as on
        # the other economy panels, sits just outside the machine's top-right corner.
        node("BG", [rect(stretch=True), {"type": "Image", "color": "#0B1220"},
                    {"type": "Button", "colors": {"disabledColor": "#FFFFFF"}}],
             [node("X", [rect((470, 470), (110, 110)),
                         {"type": "Image", "sprite": "UI/Sprites/button", **SLICED, "color": "#D9534F"}],
                   [text("Text", (0, 0), (110, 110), 52, value="X")])]),
        text("Title", (0, 620), (960, 150), 100, "#FFD23F", term="Slot/Title"),
        machine,
        text("Hint", (0, -200), (960, 80), 40, "#E8D8FF", term="Slot/Hint"),
        start,
        text("Close", (0, -640), (960, 70), 40, "#9AA3B5", term="Slot/Close"),
    ])


def slot_scroll_view():
    content_h = CELL_H * 3 + CELL_GAP * 2
    line = (CELL_H + CELL_GAP) / 2
    return node("SlotScrollView", [
        rect((0, 0), (REEL_W, REEL_H)),
        {"type": "Image", "sprite": "UI/Sprites/reel", "color": "#FFF4DC"},
        {"type": "RectMask2D"},
        {"type": "SlotTrigger"},
    ], [
        node("Content", [rect((0, 0), (CELL_W, content_h)),
                         {"type": "VerticalLayoutGroup", "spacing": CELL_GAP, "childAlignment": "UpperCenter",
                          "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        image("LineTop", (0, line), (REEL_W, 8), "#FFC83D"),
        image("LineBottom", (0, -line), (REEL_W, 8), "#FFC83D"),
    ])


def slot_item():
    return node("SlotItem", [rect((0, 0), (CELL_W, CELL_H)), {"type": "SlotCell"}], [
        image("Bg", (0, 0), (CELL_W, CELL_H), "#FFFFFF00"),
        text("Text", (0, 0), (CELL_W, CELL_H), 120, "#C8302A", value="X1"),
    ])


def write(path, tree):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


write(UI / "TriggerWin.json", trigger_win())
write(UI / "TriggerWin" / "SlotScrollView.json", slot_scroll_view())
write(UI / "TriggerWin" / "SlotItem.json", slot_item())
