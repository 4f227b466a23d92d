/*
 * Covers the interactive widgets, text measuring, layout groups and the reading of template
 * fields. Most tests build rects on the fixture's canvas, change a component and compare the
 * result in canvas units or in screen pixels, which are half as many. Slider and toggle tests
 * record callbacks to check what is reported and in which order. Layout results are read after an
 * explicit layout update, since that is when the groups place their children.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {

TEST_F(UiFixture, SliderCapsItsValueAndDrivesTheFillRect) {
    RectTransform& track = Rect("Slider", {0, 0}, {1000, 50});
    track.gameObject().AddComponent<Image>();
    Slider& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& area = Rect("Fill Area", {}, {}, &track);
    // Stretched over the track, so the fill's share is taken from the full 1000 units.
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({1, 1});
    RectTransform& fill = Rect("Fill", {}, {}, &area);
    // The path is looked up from the slider's own object.
    slider.fillRectPath = "Fill Area/Fill";
    slider.SetMaxValue(200);
    std::vector<float> reported;
    slider.onValueChanged += [&reported](float v) { reported.push_back(v); };

    struct Case {
        float set;
        float expected;
    };
    const Case cases[] = {{50, 50}, {250, 200}, {-10, 0}, {200, 200}};
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
    }
    // Listeners get the capped value: setting 250 reports 200, and setting -10 reports 0.
    EXPECT_EQ(reported, (std::vector<float>{50, 200, 0, 200}));  // unchanged values are not reported
    slider.SetValue(50);
    // 50 of 200 is a quarter, so the right anchor moves to 0.25 and the fill is 250 units wide,
    // 125 pixels.
    EXPECT_NEAR(fill.anchorMax().x, 0.25f, 1e-6);
    EXPECT_NEAR(fill.ScreenRect().width, 1000 * 0.25f * 0.5f, 1e-3);

    slider.SetWholeNumbers(true);
    slider.SetValue(33.6f);
    EXPECT_FLOAT_EQ(slider.value(), 34);

    // Pressing three quarters along the track sets three quarters of the range.
    Vector2 at{Screen({-500, 0}).x + 1000 * 0.5f * 0.75f, Screen({0, 0}).y};
    Inject(PointerEvent::Action::Down, at);
    Inject(PointerEvent::Action::Up, at);
    // The press lands at 20 + 375 = 395 pixels, and three quarters of the maximum of 200 is 150.
    EXPECT_FLOAT_EQ(slider.value(), 150);
}

TEST_F(UiFixture, TogglesFlipOnClickAndGroupsKeepOneOn) {
    RectTransform& row = Rect("Row", {}, {1000, 200});
    ToggleGroup& group = row.gameObject().AddComponent<ToggleGroup>();
    Toggle& upgrade = Img("Upgrade", {-250, 0}, {200, 200}, &row).gameObject().AddComponent<Toggle>();
    Toggle& shop = Img("Shopping", {250, 0}, {200, 200}, &row).gameObject().AddComponent<Toggle>();
    Image& check = Img("Check", {}, {50, 50}, &upgrade.transform());
    // The check mark lies over the middle of its toggle and would otherwise be hit in its place.
    check.SetRaycastTarget(false);
    upgrade.SetGraphic(&check);
    // Switched off before joining, so the group starts with just the upgrade toggle on.
    shop.SetIsOnWithoutNotify(false);
    upgrade.SetGroup(&group);
    shop.SetGroup(&group);
    std::vector<std::string> changes;
    upgrade.onValueChanged +=
        [&](bool on) { changes.push_back(std::string("upgrade ") + (on ? "on" : "off")); };
    shop.onValueChanged += [&](bool on) { changes.push_back(std::string("shop ") + (on ? "on" : "off")); };

    events->ClickAt(Screen({250, 0}));
    EXPECT_TRUE(shop.isOn());
    EXPECT_FALSE(upgrade.isOn());
    // The toggle's graphic is hidden by deactivating its whole object.
    EXPECT_FALSE(check.gameObject().activeSelf());
    events->ClickAt(Screen({250, 0}));  // the only toggle on in a strict group stays on
    EXPECT_TRUE(shop.isOn());
    // The toggle losing its place reports before the one clicked, and the refused second click
    // adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"upgrade off", "shop on"}));

    // Lifts the rule that one toggle stays on, so the same click now leaves the group with none.
    group.allowSwitchOff = true;
    events->ClickAt(Screen({250, 0}));
    EXPECT_FALSE(shop.isOn());
}

TEST_F(UiFixture, TextPreferredWidthComesFromTheFontMetrics) {
    Text& text = Rect("Label", {}, {100, 50}).gameObject().AddComponent<Text>();
    ASSERT_NE(text.font(), nullptr) << "the UI font is missing: " << Font::kDefaultPath;
    text.SetFontSize(40);
    text.SetText("你好");
    float chinese = text.preferredWidth();
    // Two ideographs at size 40 make about 80 units, with a tenth allowed for the font's metrics.
    EXPECT_NEAR(chinese, 80, 8);  // ideographs are about one em wide
    text.SetText("ab");
    float latin = text.preferredWidth();
    EXPECT_GT(latin, 10);
    EXPECT_LT(latin, chinese);
    text.SetFontSize(80);
    // Width grows in step with the font size.
    EXPECT_NEAR(text.preferredWidth(), 2 * latin, 0.01);
    text.SetText("ab\n你好世界");  // the widest line counts; each line adds height
    // Four ideographs at twice the size are four times the first measurement, about 320 units; the
    // "ab" line is narrower and does not count.
    EXPECT_NEAR(text.preferredWidth(), 4 * chinese, 16);
    EXPECT_NEAR(text.preferredHeight(), 2 * text.font()->LineHeight(80), 1e-3);
}

TEST_F(UiFixture, LayoutGroupsPlaceChildrenUntilDisabled) {
    RectTransform& bar = Rect("Bar", {0, 0}, {1080, 200});
    auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform& upgrade = Rect("Upgrade", {}, {300, 100}, &bar);
    RectTransform& shop = Rect("Shopping", {}, {300, 100}, &bar);
    ui().UpdateLayout();
    // Spare room shared out: two slots of 540, each child at its slot's left.
    EXPECT_NEAR(upgrade.anchoredPosition().x, 150, 1e-3);
    EXPECT_NEAR(shop.anchoredPosition().x, 540 + 150, 1e-3);
    // Positions count from the bar's top-left corner to the child's centre, so a child 100 high at
    // the top is at -50.
    EXPECT_NEAR(upgrade.anchoredPosition().y, -50, 1e-3);

    row.childAlignment = TextAnchor::MiddleCenter;
    row.childControlWidth = true;
    row.spacing = 0;
    ui().UpdateLayout();
    // With the width controlled, each child fills its 540-unit slot, which puts the centres at 270
    // and 810.
    EXPECT_NEAR(upgrade.anchoredPosition().x, 270, 1e-3);
    EXPECT_NEAR(shop.anchoredPosition().x, 810, 1e-3);
    EXPECT_NEAR(shop.sizeDelta().x, 540, 1e-3);
    // Middle alignment centres the child in the bar's height of 200.
    EXPECT_NEAR(shop.anchoredPosition().y, -100, 1e-3);

    // A disabled group leaves its children where other code puts them; once enabled again, the
    // next layout update takes them back to their slots.
    row.SetEnabled(false);  // tweens move the children now
    upgrade.SetAnchoredPosition({-460, -100});
    ui().UpdateLayout();
    EXPECT_NEAR(upgrade.anchoredPosition().x, -460, 1e-3);
    row.SetEnabled(true);
    ui().UpdateLayout();
    EXPECT_NEAR(upgrade.anchoredPosition().x, 270, 1e-3);

    // A column with padding and spacing, children sized to their own height.
    RectTransform& list = Rect("List", {0, 0}, {400, 1000});
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    // The third number is the top inset, which is why A starts 20 units down.
    column.padding = {10, 10, 20, 0};
    column.spacing = 5;
    // Without this the column's spare height would be shared out among the children, as the row
    // does with its width.
    column.childForceExpandHeight = false;
    RectTransform& a = Rect("A", {}, {100, 100}, &list);
    RectTransform& b = Rect("B", {}, {100, 50}, &list);
    ui().UpdateLayout();
    EXPECT_NEAR(a.anchoredPosition().y, -(20 + 50), 1e-3);
    // Top inset, A's height, one spacing and half of B's own height: 150 units down.
    EXPECT_NEAR(b.anchoredPosition().y, -(20 + 100 + 5 + 25), 1e-3);
    EXPECT_NEAR(b.anchoredPosition().x, 10 + 50, 1e-3);
}

TEST_F(UiFixture, ImageFillsAndTemplateFieldsAreRead) {
    RegisterUiComponents();
    auto& reg = ComponentRegistry::Instance();
    nlohmann::json fields = {{"color", "#FF000080"}, {"imageType", "Filled"}, {"fillMethod", "Horizontal"},
                             {"fillAmount", 0.25},   {"fillOrigin", 1},       {"raycastTarget", false}};
    auto made = reg.Make("Image");
    ASSERT_NE(made, nullptr);
    auto& image = static_cast<Image&>(*made);
    reg.Read("Image", image, FieldReader(fields, "UI/Test.json", "Image"));
    EXPECT_FALSE(image.raycastTarget());
    // The last two hex digits are alpha: 80 is 128 out of 255.
    EXPECT_NEAR(image.color().a, 128.0f / 255.0f, 1e-3);
    engine::ui::Rect r = image.FilledRect({0, 0, 100, 40});
    // A quarter of the 100-unit width is 25, so a fill from the right begins at 75.
    EXPECT_NEAR(r.x, 75, 1e-4);  // filled from the right
    EXPECT_NEAR(r.width, 25, 1e-4);
    // Amounts above one are capped, not refused.
    image.SetFillAmount(3);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);

    nlohmann::json bad = {{"alignment", "Middle"}};
    auto text = reg.Make("Text");
    try {
        reg.Read("Text", *text, FieldReader(bad, "UI/Bad.json", "Text"));
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "a bad alignment must be refused";
    } catch (const TemplateError& e) {
        // The message has to name both the template file and the field, so that a bad value can be
        // found.
        std::string msg = e.what();
        EXPECT_NE(msg.find("UI/Bad.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("alignment"), std::string::npos) << msg;
    }

    RectTransform& rt = Rect("FromTemplate", {}, {});
    nlohmann::json rect = {{"anchorMin", {0, 1}},
                           {"anchorMax", {1, 1}},
                           {"pivot", {0.5, 1}},
                           {"anchoredPosition", {0, -10}},
                           {"sizeDelta", {-20, 100}}};
    ReadRectFields(rt, FieldReader(rect, "UI/Test.json", "rect"));
    // The anchors span the canvas width, so sizeDelta is added to it: 1080 - 20 = 1060 units, or
    // 530 pixels.
    EXPECT_NEAR(rt.ScreenRect().width, (1080 - 20) * 0.5f, 1e-3);
    // The pivot is on the top edge, so ten units down from the canvas top is five pixels below
    // 960.
    EXPECT_NEAR(rt.ScreenRect().yMax(), 960 - 5, 1e-3);
}

}  // namespace uitest
