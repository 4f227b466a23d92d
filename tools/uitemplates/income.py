#!/usr/bin/env python3
"""Writes the daily-income and energy widgets: the offer panel (assets/UI/UIGetCoinsAds.json), the
income button "UIGetCoins" of the start screen (assets/UI/StartGame.json) and the period ring
"Image (1)" of the top bar's energy counter (assets/UI/TopItems.json).

The two shared templates are edited in place: only the generated node is replaced (or added at
the end of its parent), so rerunning changes nothing else. Laid out for the 1080 x 1920 reference.
"""
import json
import pathlib

UI = pathlib.Path(__file__).resolve().parents[2] / "assets" / "UI"


def rect(pos=(0, 0), size=(0, 0), stretch=False, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": [0, 0] if stretch else list(anchor),
            "anchorMax": [1, 1] if stretch else list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, comps, children=(), active=True):
    n = {"name": name, "layer": "UI", "active": active, "components": comps}
    if children:
        n["children"] = list(children)
    return n


def text(name, pos, size, font, color="#FFFFFF", term=None, value=""):
    comps = [rect(pos, size), {"type": "Text", "text": value, "fontSize": font, "color": color,
                               "alignment": "MiddleCenter", "raycastTarget": False}]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return node(name, comps)


def image(name, pos, size, sprite, color="#FFFFFF", **fill):
    comp = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}
    comp.update(fill)
    return node(name, [rect(pos, size), comp])


def ring(name, pos, size, color, amount):
    """A ring that fills clockwise from the top."""
    return image(name, pos, size, "UI/Sprites/ring", color, imageType="Filled", fillMethod="Radial360",
                 fillOrigin=2, fillClockwise=True, fillAmount=amount)


def offer_button(name, pos, color, term, amount_color):
    return node(name, [rect(pos, (600, 170)), {"type": "Image", "sprite": "UI/Sprites/button", "color": color},
                       {"type": "Button"},
                       {"type": "AudioSource", "clip": "Audio/button_click", "playOnAwake": False},
                       {"type": "BtnClickSound", "audioClips": ["Audio/button_click"]}], [
        text("Text", (0, 34), (560, 64), 46, term=term),
        image("Coin", (-80, -36), (60, 60), "UI/Sprites/coin"),
        text("Text (1)", (30, -36), (240, 66), 54, amount_color, value="0"),
    ])


def offer_panel():
    return node("UIGetCoinsAds", [rect(stretch=True), {"type": "UIGetCoinsAds"}], [
        # A press anywhere on the dimmed screen closes the offer. Its round "X" sits just outside the
        # dialog's top-right corner, so the player sees where, and a scripted click finds it.
        node("Back", [rect(stretch=True), {"type": "Image", "color": "#000000A8"}, {"type": "Button"},
                      {"type": "AudioSource", "clip": "Audio/button_click", "playOnAwake": False},
                      {"type": "BtnClickSound", "audioClips": ["Audio/button_click"]}], [
            node("X", [rect((440, 520), (110, 110)), {"type": "Image", "sprite": "UI/Sprites/button",
                                                      "color": "#D9534F"}],
                 [text("Text", (0, 0), (110, 110), 60, value="X")]),
        ]),
        node("Image", [rect((0, 40), (860, 900)), {"type": "Image", "sprite": "UI/Sprites/button",
                                                   "color": "#1B2A3A"}], [
            text("Title", (0, 340), (760, 110), 76, "#FFD23F", term="Income/Title"),
            image("Coin", (0, 200), (170, 170), "UI/Sprites/coin"),
            text("Hint", (0, 60), (800, 70), 40, "#C8E6C9", term="Income/Hint"),
            offer_button("GetBtn", (0, -80), "#3FA34D", "Income/Collect", "#FFE36A"),
            offer_button("DouBleGetBtn", (0, -270), "#E08A1E", "Income/Triple", "#FFFFFF"),
        ]),
    ])


def income_button():
    # Rests 16 from the right edge (pivot on its right side) and slides to x 460, wholly off screen.
    return node("UIGetCoins", [
        rect((-16, -1560), (220, 240), anchor=(1, 1), pivot=(1, 0.5)),
        {"type": "Image", "sprite": "UI/Sprites/button", "color": "#0B1A26C0"},
        {"type": "Button"},
        {"type": "AudioSource", "clip": "Audio/collect", "playOnAwake": False},
        {"type": "SoundHelp", "audioClips": ["Audio/collect"]},
        {"type": "UIGetCoins"},
    ], [
        ring("RingBg", (0, 40), (140, 140), "#FFFFFF40", 1),
        ring("CoinsRing", (0, 40), (140, 140), "#FFD23F", 0),
        image("Coin", (0, 40), (84, 84), "UI/Sprites/coin"),
        text("GetCointCount", (0, -54), (210, 52), 44, "#FFE36A", value="0"),
        text("Text", (0, -96), (210, 36), 30, "#C8E6C9", value="00:00"),
    ])


def vigor_ring():
    # Around the energy icon ("Image", 92 x 92 at x 40 from the left edge), under it in draw order.
    return node("Image (1)", [rect((40, 0), (110, 110), anchor=(0, 0.5)),
                              {"type": "Image", "sprite": "UI/Sprites/ring", "color": "#FFFFFF30",
                               "raycastTarget": False}], [
        ring("Image (2)", (0, 0), (110, 110), "#7CF2A0", 1),
    ])


def put(parent, child, before=None):
    """Replaces the child of the same name, or inserts it before `before` (else at the end)."""
    kids = parent.setdefault("children", [])
    names = [k["name"] for k in kids]
    if child["name"] in names:
        kids[names.index(child["name"])] = child
    elif before in names:
        kids.insert(names.index(before), child)
    else:
        kids.append(child)


def edit(name, change):
    path = UI / f"{name}.json"
    tree = json.loads(path.read_text())
    change(tree)
    path.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


def main():
    (UI / "UIGetCoinsAds.json").write_text(json.dumps(offer_panel(), indent=1, ensure_ascii=False) + "\n")
    edit("StartGame", lambda tree: put(tree, income_button()))
    vigor = lambda tree: next(c for c in tree["children"] if c["name"] == "VigorItem")
    edit("TopItems", lambda tree: put(vigor(tree), vigor_ring(), before="Image"))


if __name__ == "__main__":
    main()
