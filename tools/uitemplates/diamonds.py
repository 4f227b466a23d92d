#!/usr/bin/env python3
"""Writes the sign-in and diamond templates (assets/UI/UISignIn.json, GetDiamondPanel.json,
DiamondToOther.json).

Laid out for the 1080 x 1920 reference, centre-anchored. Each panel lies over a dimmed
whole-screen button that closes it; the panel's own background takes the pointer, so only a
press outside it closes. Texts the code writes start empty or with a placeholder.
"""
import json
import pathlib

UI = pathlib.Path(__file__).resolve().parents[2] / "assets" / "UI"
CLICK = [{"type": "BtnClickSound", "audioClips": ["Audio/button_click"]},
         {"type": "AudioSource", "clip": "Audio/button_click", "playOnAwake": False}]


def rect(pos=(0, 0), size=(0, 0), stretch=False):
    return {"type": "RectTransform", "anchorMin": [0, 0] if stretch else [0.5, 0.5],
            "anchorMax": [1, 1] if stretch else [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, comps, children=(), active=True):
    n = {"name": name, "layer": "UI", "active": active, "components": comps}
    if children:
        n["children"] = list(children)
    return n


def text(name, pos, size, font, color="#FFFFFF", term=None, value="", children=()):
    comps = [rect(pos, size), {"type": "Text", "text": value, "fontSize": font, "color": color,
                               "alignment": "MiddleCenter", "raycastTarget": False}]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return node(name, comps, children)


def icon(name, pos, size, sprite, active=True):
    return node(name, [rect(pos, (size, size)), {"type": "Image", "sprite": sprite, "raycastTarget": False}],
                active=active)


def button(name, pos, size, color, label_term=None, label="", font=48, sprite="UI/Sprites/button"):
    return node(name, [rect(pos, size), {"type": "Image", "sprite": sprite, "color": color},
                       {"type": "Button"}] + CLICK,
                [text("Label", (0, 0), size, font, term=label_term, value=label)] if (label_term or label) else [])


def body(name, pos, size, children):
    """A panel body: a plain rectangle with a lighter frame; it takes the pointer."""
    fill = node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                          "anchoredPosition": [0, 0], "sizeDelta": [-16, -16]},
                         {"type": "Image", "color": "#1B2C3D", "raycastTarget": False}])
    return node(name, [rect(pos, size), {"type": "Image", "color": "#4A6A8A"}], [fill] + list(children))


def dim(name, cross_at):
    """The dimmed whole screen: a press on it closes the panel. Its round "X" sits just outside
    the panel's body, so it is never covered and a scripted click can find it."""
    cross = node("X", [rect(cross_at, (110, 110)),
                       {"type": "Image", "sprite": "UI/Sprites/button", "color": "#D9534F"}],
                 [text("Text", (0, 0), (110, 110), 60, value="X")])
    return node(name, [rect(stretch=True), {"type": "Image", "color": "#000000B0"}, {"type": "Button"}] + CLICK,
                [cross])


def sign_in_item(day, pos, size):
    frame = node("Select", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                             "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [-12, -12]},
                            {"type": "Image", "sprite": "UI/Sprites/button", "color": "#FFD23F66",
                             "raycastTarget": False}], active=False)
    amount = text("Text", (0, -86), (size[0] - 20, 60), 46, "#FFE36A", value="0", children=[
        icon("Image", (0, 92), 96, "UI/Sprites/coin"),
        icon("Image (1)", (0, 92), 96, "UI/Sprites/diamond", active=False),
    ])
    collected = node("Image", [rect(stretch=True),
                               {"type": "Image", "sprite": "UI/Sprites/button", "color": "#0B1220C8",
                                "raycastTarget": False}],
                     [text("Text", (0, 0), (size[0], 80), 48, "#7CF2A0", term="SignIn/Got")], active=False)
    return node(f"Day{day}", [rect(pos, size),
                              {"type": "Image", "sprite": "UI/Sprites/button", "color": "#27405A",
                               "raycastTarget": False},
                              {"type": "SignInItem"}],
                [frame, text("Day", (0, 98), (size[0], 50), 36, "#C9D6E3", term=f"SignIn/Day{day}"),
                 amount, collected])


def ui_sign_in():
    items = []
    for i in range(6):
        items.append(sign_in_item(i + 1, ((i % 3 - 1) * 290, 290 - (i // 3) * 280), (270, 260)))
    items.append(sign_in_item(7, (0, -270), (850, 260)))
    return node("UISignIn", [rect(stretch=True), {"type": "UISignIn"}], [
        dim("Bg", (420, 745)),
        body("SignBg", (0, 40), (960, 1300), [
            text("Title", (0, 560), (900, 110), 72, "#FFD23F", term="SignIn/Title"),
            node("Itmes", [rect((0, 60), (900, 860))], items),
            # A centred row, so the collect button sits in the middle when no video is offered.
            node("BtnGround", [rect((0, -500), (900, 180)),
                               {"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                                "childControlWidth": False, "childControlHeight": False,
                                "childForceExpandWidth": False, "childForceExpandHeight": False}], [
                button("Button", (-225, 0), (410, 150), "#3FA34D", "SignIn/Get"),
                button("Button (1)", (225, 0), (410, 150), "#E08A1E", "End/Triple", font=38),
            ]),
        ]),
    ])


def get_diamond_panel():
    return node("GetDiamondPanel", [rect(stretch=True), {"type": "GetDiamondPanel"}], [
        dim("CloseBtn", (350, 495)),
        body("BG", (0, 60), (820, 760), [
            text("Title", (0, 290), (760, 100), 64, "#FFD23F", term="Diamond/Title"),
            icon("Icon", (-60, 120), 170, "UI/Sprites/diamond"),
            text("Amount", (90, 120), (160, 100), 64, "#9FE8FF", value="+10"),
            text("Text", (0, -50), (760, 80), 48, value="{0} left"),
            button("Button", (0, -230), (600, 160), "#E08A1E", "Diamond/Watch", font=44),
        ]),
    ])


def diamond_to_other():
    return node("DiamondToOther", [
        rect(stretch=True), {"type": "DiamondToOther"},
        {"type": "AudioSource", "clip": "Audio/button_refuse", "playOnAwake": False},
        {"type": "SoundHelp", "audioClips": ["Audio/button_refuse"]},
    ], [
        dim("CloseBtn", (380, 565)),
        body("BG", (0, 60), (880, 900), [
            text("Titel", (0, 360), (820, 100), 60, "#FFD23F"),
            node("Image (1)", [rect((0, 170), (760, 160)), {"type": "Image", "sprite": "UI/Sprites/button",
                                                             "color": "#27405A", "raycastTarget": False}], [
                button("SubBtn", (-300, 0), (120, 120), "#D9534F", label="-", font=72),
                icon("Icon", (-150, 0), 100, "UI/Sprites/diamond"),
                text("DiamondNum", (20, 0), (220, 110), 64, value="0"),
                button("AddBtn", (300, 0), (120, 120), "#FFFFFF", sprite="UI/Sprites/add"),
            ]),
            text("Arrow", (0, 40), (200, 80), 60, "#C9D6E3", value="="),
            node("Image (2)", [rect((0, -90), (760, 160)), {"type": "Image", "sprite": "UI/Sprites/button",
                                                             "color": "#27405A", "raycastTarget": False}], [
                text("OtherNum", (40, 0), (420, 110), 64, "#FFE36A", value="0", children=[
                    icon("Coin", (-280, 0), 100, "UI/Sprites/coin"),
                    icon("Vigor", (-280, 0), 100, "UI/Sprites/energy", active=False),
                ]),
            ]),
            button("OkBtn", (0, -310), (460, 150), "#3FA34D", "Diamond/Exchange"),
        ]),
    ])


for name, tree in (("UISignIn", ui_sign_in()), ("GetDiamondPanel", get_diamond_panel()),
                   ("DiamondToOther", diamond_to_other())):
    (UI / f"{name}.json").write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")
