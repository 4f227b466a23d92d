/*
 * Binds the component names used in templates to component types, most with a function that copies
 * template fields into the component. RegisterUiComponents fills the shared registry, and the Read
 * helpers hold the fields that several types have in common. A missing key gives a default, while
 * an unknown enum name or a padding of the wrong length is reported through Fail. Registration has
 * to come before a template that names these components is built.
 */
#include "engine/ui/UiComponents.h"

#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

// Turns a template string into an enum value by its place in `names`, so the list must follow the
// enum's declaration order, counted from 0: "Clamped" is third in the ScrollRect list and becomes
// 2, MovementType::Clamped. The match is exact, including case. Adding or moving an enumerator
// means changing the list too.
template <typename E, std::size_t N>
E EnumField(const FieldReader& f, std::string_view key, const std::array<std::string_view, N>& names,
            E fallback) {
    if (!f.Has(key)) return fallback;
    std::string v = f.String(key);
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == v) return static_cast<E>(i);
    }
    std::string all;
    for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    // No value follows, so Fail must not return. For a bad arrangement it gets "'Up' is not one of
    // LeftToRight, TopToBottom".
    f.Fail(key, "'" + v + "' is not one of " + all);
}

// Shared by text alignment and layout groups. The position is row times 3 plus column, so
// MiddleRight is 5, and TextAnchor must count the same way.
constexpr std::array<std::string_view, 9> kAnchors{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};

// Falls back to the graphic's current values, so an absent key changes nothing.
void ReadGraphic(Graphic& g, const FieldReader& f) {
    g.SetColor(f.ColorValue("color", g.color()));
    g.SetRaycastTarget(f.Bool("raycastTarget", g.raycastTarget()));
}

void ReadSelectable(Selectable& s, const FieldReader& f) {
    s.SetInteractable(f.Bool("interactable", true));
    s.targetGraphicPath = f.String("targetGraphic");
    // Each colour falls back to its current one, so a template may list just those it changes.
    if (f.Has("colors")) {
        FieldReader c = f.Child("colors");
        s.colors.normalColor = c.ColorValue("normalColor", s.colors.normalColor);
        s.colors.highlightedColor = c.ColorValue("highlightedColor", s.colors.highlightedColor);
        s.colors.pressedColor = c.ColorValue("pressedColor", s.colors.pressedColor);
        s.colors.selectedColor = c.ColorValue("selectedColor", s.colors.selectedColor);
        s.colors.disabledColor = c.ColorValue("disabledColor", s.colors.disabledColor);
    }
}

void ReadLayoutGroup(LayoutGroup& g, const FieldReader& f) {
    if (f.Has("padding")) {
        std::vector<float> p = f.Floats("padding");  // [left, right, top, bottom]
        // Checked before indexing, as fewer than four numbers would read past the end.
        if (p.size() != 4) f.Fail("padding", "needs [left, right, top, bottom]");
        g.padding = {p[0], p[1], p[2], p[3]};
    }
    // From here on an absent key sets the fixed default shown, not the group's current value.
    g.spacing = f.Float("spacing", 0);
    g.childAlignment = EnumField(f, "childAlignment", kAnchors, TextAnchor::UpperLeft);
    g.childControlWidth = f.Bool("childControlWidth", false);
    g.childControlHeight = f.Bool("childControlHeight", false);
    g.childForceExpandWidth = f.Bool("childForceExpandWidth", true);
    g.childForceExpandHeight = f.Bool("childForceExpandHeight", true);
    g.SetEnabled(f.Bool("enabled", true));
}

}  // namespace

// Each field falls back to the rect's present value, so this can also be applied to a rect already
// laid out, changing just the fields given.
void ReadRectFields(RectTransform& rt, const FieldReader& f) {
    rt.SetAnchorMin(f.Vec2("anchorMin", rt.anchorMin()));
    rt.SetAnchorMax(f.Vec2("anchorMax", rt.anchorMax()));
    rt.SetPivot(f.Vec2("pivot", rt.pivot()));
    rt.SetAnchoredPosition(f.Vec2("anchoredPosition", rt.anchoredPosition()));
    rt.SetSizeDelta(f.Vec2("sizeDelta", rt.sizeDelta()));
}

void RegisterUiComponents() {
    auto& r = ComponentRegistry::Instance();
    // A template object with a "RectTransform" entry gets it as its transform.
    r.Register<RectTransform>("RectTransform",
                              [](RectTransform& c, const FieldReader& f) { ReadRectFields(c, f); });
    r.Register<Canvas>("Canvas", [](Canvas& c, const FieldReader& f) {
        c.SetOverrideSorting(f.Bool("overrideSorting", false));
        c.SetSortingOrder(f.Int("sortingOrder", 0));
    });
    r.Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, const FieldReader& f) {
        c.SetReferenceResolution(f.Vec2("referenceResolution", {1080, 1920}));
        c.SetMatchWidthOrHeight(f.Float("matchWidthOrHeight", 1));
    });
    r.Register<GraphicRaycaster>("GraphicRaycaster");
    r.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, const FieldReader& f) {
        c.SetAlpha(f.Float("alpha", 1));
        c.SetInteractable(f.Bool("interactable", true));
        c.SetBlocksRaycasts(f.Bool("blocksRaycasts", true));
        c.SetIgnoreParentGroups(f.Bool("ignoreParentGroups", false));
    });
    r.Register<Image>("Image", [](Image& c, const FieldReader& f) {
        ReadGraphic(c, f);
        c.SetSprite(f.String("sprite"));
        c.SetType(EnumField(f, "imageType",
                            std::array<std::string_view, 4>{"Simple", "Sliced", "Tiled", "Filled"},
                            Image::Type::Simple));
        // The fill settings are read whatever the image type, so a fill amount given for a Simple
        // image is stored as well.
        c.SetFillMethod(EnumField(
            f, "fillMethod",
            std::array<std::string_view, 5>{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"},
            Image::FillMethod::Radial360));
        c.SetFillAmount(f.Float("fillAmount", 1));
        c.SetFillOrigin(f.Int("fillOrigin", 0));
        c.SetFillClockwise(f.Bool("fillClockwise", true));
        c.SetSpriteBorder(f.Float("spriteBorder", 0));
    });
    r.Register<Text>("Text", [](Text& c, const FieldReader& f) {
        ReadGraphic(c, f);
        // No font key is read, so the text uses the default font unless code calls SetFont.
        c.SetText(f.String("text"));
        c.SetFontSize(f.Int("fontSize", 14));
        c.SetAlignment(EnumField(f, "alignment", kAnchors, TextAnchor::UpperLeft));
        c.SetLineSpacing(f.Float("lineSpacing", 1));
    });
    r.Register<Button>("Button", [](Button& c, const FieldReader& f) { ReadSelectable(c, f); });
    r.Register<Toggle>("Toggle", [](Toggle& c, const FieldReader& f) {
        ReadSelectable(c, f);
        c.graphicPath = f.String("graphic");
        c.groupPath = f.String("group");
        // Comes after the paths: turning the toggle off makes Set look up group and graphic, and
        // each path is tried just once. A toggle starts on, so for true Set returns at once and
        // OnEnable does that work.
        c.SetIsOnWithoutNotify(f.Bool("isOn", true));
    });
    r.Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& c, const FieldReader& f) {
        c.allowSwitchOff = f.Bool("allowSwitchOff", false);
    });
    r.Register<Slider>("Slider", [](Slider& c, const FieldReader& f) {
        ReadSelectable(c, f);
        c.fillRectPath = f.String("fillRect");
        c.handleRectPath = f.String("handleRect");
        c.direction = EnumField(
            f, "direction",
            std::array<std::string_view, 4>{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"},
            Slider::Direction::LeftToRight);
        // Each of these setters caps the value and lays out the slider, so paths and direction are
        // set first and the value last. A value of 7 set before a maxValue of 10 would be capped
        // to 1, the initial maximum, and stay there.
        c.SetMinValue(f.Float("minValue", 0));
        c.SetMaxValue(f.Float("maxValue", 1));
        c.SetWholeNumbers(f.Bool("wholeNumbers", false));
        c.SetValueWithoutNotify(f.Float("value", 0));
    });
    r.Register<ScrollRect>("ScrollRect", [](ScrollRect& c, const FieldReader& f) {
        c.contentPath = f.String("content");
        c.viewportPath = f.String("viewport");
        c.horizontal = f.Bool("horizontal", true);
        c.vertical = f.Bool("vertical", true);
        c.movementType = EnumField(f, "movementType",
                                   std::array<std::string_view, 3>{"Unrestricted", "Elastic", "Clamped"},
                                   ScrollRect::MovementType::Elastic);
        // The fallbacks repeat the initial values in ScrollRect, so change both together.
        c.elasticity = f.Float("elasticity", 0.1f);
        c.inertia = f.Bool("inertia", true);
        c.decelerationRate = f.Float("decelerationRate", 0.135f);
        c.scrollSensitivity = f.Float("scrollSensitivity", 1);
    });
    r.Register<RectMask2D>("RectMask2D");
    r.Register<Mask>(
        "Mask", [](Mask& c, const FieldReader& f) { c.showMaskGraphic = f.Bool("showMaskGraphic", true); });
    // Both layout groups share one reader through their LayoutGroup base, so they take the same
    // keys.
    r.Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup",
        [](HorizontalLayoutGroup& c, const FieldReader& f) { ReadLayoutGroup(c, f); });
    r.Register<VerticalLayoutGroup>(
        "VerticalLayoutGroup", [](VerticalLayoutGroup& c, const FieldReader& f) { ReadLayoutGroup(c, f); });
    r.Register<LoopListView>("LoopListView", [](LoopListView& c, const FieldReader& f) {
        c.arrangement =
            EnumField(f, "arrangement", std::array<std::string_view, 2>{"LeftToRight", "TopToBottom"},
                      LoopListView::Arrangement::LeftToRight);
        for (const FieldReader& t : f.Children("itemTemplates")) {
            LoopListView::ItemTemplate tpl;
            tpl.name = t.String("name");
            if (tpl.name.empty()) t.Fail("name", "an item template needs a name");
            // The path defaults to the name: an item template named "Card" without a path gets the
            // path "Card".
            tpl.path = t.String("path", tpl.name);
            tpl.padding = t.Float("padding", 0);
            // Appends, so the list keeps the order in which Children gives the entries.
            c.itemTemplates.push_back(std::move(tpl));
        }
        c.itemPadding = f.Float("itemPadding", 0);
        c.defaultItemSize = f.Float("defaultItemSize", 100);
        c.itemSnapEnable = f.Bool("itemSnapEnable", true);
        c.viewportSnapPivot = f.Vec2("viewportSnapPivot", {0.5f, 0.5f});
        c.itemSnapPivot = f.Vec2("itemSnapPivot", {0.5f, 0.5f});
        c.snapSpeed = f.Float("snapSpeed", 12);
        c.snapVelocityThreshold = f.Float("snapVelocityThreshold", 300);
    });
    r.Register<LoopListViewItem>("LoopListViewItem", [](LoopListViewItem& c, const FieldReader& f) {
        c.Padding = f.Float("padding", 0);
    });
    r.Register<EventSystem>("EventSystem", [](EventSystem& c, const FieldReader& f) {
        c.pixelDragThreshold = f.Float("pixelDragThreshold", 10);
        c.sendNavigationEvents = f.Bool("sendNavigationEvents", false);
    });
    // Like GraphicRaycaster and RectMask2D, it is registered without a reader function, so no
    // template fields are copied into it here.
    r.Register<StandaloneInputModule>("StandaloneInputModule");
}

}  // namespace engine::ui
