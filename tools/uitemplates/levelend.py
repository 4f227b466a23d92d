#!/usr/bin/env python3
"""Writes the level-end templates (assets/UI/LevelComplete.json, RevivePanel.json).

Laid out for the 1080 x 1920 reference: everything is anchored to the centre, and the entrance
only scales the pieces from 0 to 1 where they rest, so each rest place below is a tween target.
"""
import json
import pathlib

UI = pathlib.Path(__file__).resolve().parents[2] / "assets" / "UI"


def rect(pos=(0, 0), size=(0, 0), stretch=False):
    r = {"type": "RectTransform", "anchorMin": [0, 0] if stretch else [0.5, 0.5],
         "anchorMax": [1, 1] if stretch else [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return r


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


def button(name, pos, color, label_term, with_amount):
    children = [text("Label", (0, 34) if with_amount else (0, 0), (500, 70), 52, term=label_term)]
    if with_amount:
        children.append(node("Coin", [rect((-90, -38), (64, 64)),
                                      {"type": "Image", "sprite": "UI/Sprites/coin", "raycastTarget": False}]))
        children.append(text("Text", (30, -38), (240, 70), 52, "#FFE066", value="0"))
    return node(name, [rect(pos, (560, 190)), {"type": "Image", "sprite": "UI/Sprites/button", "imageType": "Sliced",
                                               "spriteBorder": 40, "color": color},
                       {"type": "Button"},
                       {"type": "BtnClickSound", "audioClips": ["Audio/button_click"]},
                       {"type": "AudioSource", "clip": "Audio/button_click", "playOnAwake": False}],
                children)


def small_button(name, pos, color, label_term):
    """A secondary choice beside a big button: smaller, muted, no amount."""
    return node(name, [rect(pos, (400, 120)), {"type": "Image", "sprite": "UI/Sprites/button", "imageType": "Sliced",
                                               "spriteBorder": 40, "color": color},
                       {"type": "Button"},
                       {"type": "BtnClickSound", "audioClips": ["Audio/button_click"]},
                       {"type": "AudioSource", "clip": "Audio/button_click", "playOnAwake": False}],
                [text("Label", (0, 0), (360, 70), 46, "#E6EAF0", term=label_term)])


def level_complete():
    slider = node("GrandSlider", [rect((0, 130), (720, 56)),
                                  {"type": "Slider", "fillRect": "Fill Area/Fill", "interactable": False,
                                   "minValue": 0, "maxValue": 1, "value": 0},
                                  {"type": "Image", "sprite": "UI/Sprites/button", "imageType": "Sliced",
                                   "spriteBorder": 40, "color": "#2A2F3A", "raycastTarget": False}],
                  [node("Fill Area", [rect(stretch=True)],
                        [node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                        "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                                       {"type": "Image", "sprite": "UI/Sprites/button", "imageType": "Sliced",
                                        "spriteBorder": 40, "color": "#B06CFF", "raycastTarget": False}])]),
                   text("Label", (0, 70), (720, 60), 40, "#E8D8FF", term="End/GrandBar")])
    vigor = node("AddVigor", [rect((0, 0), (300, 110)), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}],
                 [node("Icon", [rect((-70, 0), (90, 90)),
                                {"type": "Image", "sprite": "UI/Sprites/energy", "raycastTarget": False}]),
                  text("Text", (50, 0), (160, 90), 64, "#7CF2A0", value="+5")])
    root = node("LevelComplete", [
        rect(stretch=True),
        {"type": "LevelComplete", "NormalCollect": "NormalCollect", "VideoCollect": "VideoCollect",
         "GrandRewardButton": "GrandRewardButton", "CollectText": "NormalCollect/Text",
         "VideoText": "VideoCollect/Text", "Mask": "Mask"},
        {"type": "AudioSource", "clip": "Audio/level_complete", "playOnAwake": False},
        {"type": "SoundHelp", "audioClips": ["Audio/level_complete"]},
    ], [
        node("Bg", [rect(stretch=True), {"type": "Image", "color": "#0B1220D8"}]),
        text("Text", (0, 560), (960, 160), 110, "#FFD23F", term="End/Title"),
        vigor,
        slider,
        button("NormalCollect", (0, -220), "#3FA34D", "End/Collect", True),
        button("VideoCollect", (0, -460), "#E08A1E", "End/Triple", True),
        button("GrandRewardButton", (0, -460), "#8E44E0", "End/Grand", False),
        node("Mask", [rect(stretch=True), {"type": "Image", "color": "#00000000"}], active=False),
    ])
    return root


def revive_panel():
    return node("RevivePanel", [
        rect(stretch=True),
        {"type": "RevivePanel", "ReviveButton": "ReviveButton", "CountDown": "CountDown",
         "NoThanksButton": "NoThanks"},
        # Escape declines the offer, as the button does.
        {"type": "FocusScope", "backButton": "NoThanks"},
    ], [
        node("Bg", [rect(stretch=True), {"type": "Image", "color": "#0B1220C0"}]),
        text("Title", (0, 420), (960, 140), 96, "#FFFFFF", term="Revive/Title"),
        text("CountDown", (0, 130), (400, 300), 260, "#FFD23F", value="3"),
        button("ReviveButton", (0, -260), "#3FA34D", "Revive/Watch", False),
        small_button("NoThanks", (0, -480), "#5C677D", "Revive/Skip"),
    ])


for name, tree in (("LevelComplete", level_complete()), ("RevivePanel", revive_panel())):
    (UI / f"{name}.json").write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")
