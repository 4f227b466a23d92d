/*
 * Takes one panel from JSON text to a working click: the template is parsed, instantiated under
 * the fixture's canvas, measured in screen pixels and then clicked by its object path.
 */
#include "UiFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace uitest {

TEST_F(UiFixture, PanelTemplatesBuildRectTreesThatTakeClicks) {
    // The template names its components by type string, so the UI types have to be registered
    // before it is instantiated.
    RegisterUiComponents();
    const char* json = R"({
      "name": "SettingPanel",
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 1}
      ],
      "children": [
        {"name": "Bg", "components": [
           {"type": "RectTransform", "sizeDelta": [800, 600], "anchoredPosition": [0, 100]},
           {"type": "Image", "color": "#202020"}],
         "children": [
           {"name": "Button", "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
               "anchoredPosition": [0, 40], "sizeDelta": [300, 120]},
              {"type": "Image"},
              {"type": "Button"}],
            "children": [
              {"name": "Text", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "Text", "text": "语言", "fontSize": 48, "alignment": "MiddleCenter", "raycastTarget": false}]}
            ]}
         ]}
      ]})";
    Template tpl = Template::Parse(json, "UI/SettingPanel.json");
    GameObject* panel = Instantiate(tpl, &canvas->transform());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(AsRect(panel->transform()), nullptr);
    EXPECT_NE(panel->GetComponent<CanvasGroup>(), nullptr);

    // This path starts below the panel, whereas ClickPath further down takes one that begins with
    // the panel's own name.
    Transform* buttonT = panel->transform().Find("Bg/Button");
    ASSERT_NE(buttonT, nullptr);
    auto* buttonRect = AsRect(*buttonT);
    ASSERT_NE(buttonRect, nullptr);
    // Bg's bottom edge is 100 - 300 = -200 units from the centre; the button stands 40 above it.
    EXPECT_NEAR(buttonRect->ScreenRect().y, 480 + (-200 + 40) * 0.5f, 1e-3);
    // 300 canvas units on the half-scale canvas.
    EXPECT_NEAR(buttonRect->ScreenRect().width, 150, 1e-3);

    int clicks = 0;
    buttonT->gameObject().GetComponent<Button>()->onClick += [&clicks] { ++clicks; };
    // The label is stretched over the whole button but is no raycast target, so the click lands on
    // the button's Image instead.
    ClickResult r = events->ClickPath("SettingPanel/Bg/Button");
    EXPECT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(clicks, 1);
    auto* label = buttonT->Find("Text")->gameObject().GetComponent<Text>();
    // Two ideographs at size 48 take about 96 units; the lower bound leaves room for the font's
    // metrics.
    EXPECT_GT(label->preferredWidth(), 80);
}

}  // namespace uitest
