#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickView.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

/// Input from the devices reaches the UI, and the stick ignores fingers that land on buttons.
class UiInputTest : public uitest::UiFixture {
protected:
    Input& input = Input::Instance();
    /// Window pixel (origin top left) of a canvas-unit point.
    static Vector2 Window(Vector2 units) {
        const Vector2 s = Screen(units);
        return {s.x, 960.0f - s.y};
    }
};

TEST_F(UiInputTest, ClicksReachButtonsAndTheStickOnlyTakesFingersOffThem) {
    RectTransform& panel = Rect("PlayerController", {0, 0}, {1080, 1920});
    panel.gameObject().AddComponent<Image>();  // the stick's own background does not block it
    Joystick& stick = panel.gameObject().AddComponent<Joystick>();
    Image& pause = Img("GmaePausBtn", {0, 800}, {200, 200});  // drawn over the stick's panel
    int clicks = 0;
    pause.gameObject().AddComponent<Button>().onClick.Add([&] { ++clicks; });
    int moves = 0;
    stick.OnJoystickMove.Add([&](Vector2) { ++moves; });

    input.PointerDown(0, Window({0, 800}));
    input.PointerMove(0, Window({10, 800}));
    ctx.Step(1.0 / 60);
    input.PointerUp(0, Window({10, 800}));
    ctx.Step(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(moves, 0);

    input.PointerDown(1, Window({0, -400}));
    input.PointerMove(1, Window({100, -400}));
    ctx.Step(1.0 / 60);
    EXPECT_EQ(moves, 1);
    EXPECT_GT(stick.deflection().x, 0.0f);
}

TEST_F(UiInputTest, StickRingFadesWhereItWouldHideTheHeadAndNowhereElse) {
    RectTransform& panel = Rect("PlayerController", {0, 0}, {1080, 1920});
    Joystick& stick = panel.gameObject().AddComponent<Joystick>();
    stick.radius = 110.0f;
    Image& base = Img("Base", {0, 0}, {220, 220}, &panel);
    Image& thumb = Img("Thumb", {0, 0}, {96, 96}, &panel);
    base.SetAlpha(0.6f);
    thumb.SetAlpha(0.8f);
    panel.gameObject().AddComponent<JoystickView>();  // keeps the centre of the screen clear
    ctx.Step(1.0 / 60);

    // Each case: where the finger lands and drags to (window pixels, y down), and how much of
    // their own opacity the ring and the knob keep: a fifth right over the head, all of it
    // once clear of it, something in between on the way.
    enum Look { Faded, Dimmed, Shown };
    struct Case {
        Vector2 down, drag;
        Look base, thumb;
    } cases[] = {
        {{270, 480}, {270, 480}, Faded, Faded},   // right on the head
        {{270, 820}, {270, 760}, Shown, Shown},   // low on the screen, well away
        {{270, 640}, {270, 480}, Shown, Dimmed},  // ring clear, knob pulled towards the head
        {{100, 480}, {100, 480}, Shown, Shown},   // beside the head, the ring's rim just off it
    };
    auto check = [](float alpha, float own, Look look) {
        const float kept = alpha / own;
        switch (look) {
            case Faded:
                return std::abs(kept - 0.2f) < 0.01f;
            case Dimmed:
                return kept > 0.25f && kept < 0.95f;
            case Shown:
                return std::abs(kept - 1.0f) < 0.01f;
        }
        return false;
    };
    int finger = 0;
    for (const Case& c : cases) {
        input.PointerDown(finger, c.down);
        input.PointerMove(finger, c.drag);
        ctx.Step(1.0 / 60);
        ASSERT_TRUE(base.gameObject().activeSelf());
        EXPECT_TRUE(check(base.alpha(), 0.6f, c.base)) << c.down.x << "," << c.down.y << ": " << base.alpha();
        EXPECT_TRUE(check(thumb.alpha(), 0.8f, c.thumb))
            << c.drag.x << "," << c.drag.y << ": " << thumb.alpha();
        input.PointerUp(finger, c.drag);
        ctx.Step(1.0 / 60);
        EXPECT_FALSE(base.gameObject().activeSelf()) << "the ring stays up after the finger left";
        ++finger;
    }
}

TEST_F(UiInputTest, LocalizedLabelSetsItsTextWhateverTheComponentOrder) {
    Localization::Instance().LoadText(
        R"({"languages": ["Chinese", "English"], "terms": {"Start/Play": {"Chinese": "开始游戏", "English": "Play"}}})",
        "Strings.json");
    RectTransform& r = Rect("PlayText", {0, 0}, {200, 50});
    auto& label = r.gameObject().AddComponent<LocalizedText>();  // before the text exists
    label.SetTerm("Start/Play");
    Text& text = r.gameObject().AddComponent<Text>();
    ctx.Step(1.0 / 60);
    EXPECT_EQ(text.text(), "开始游戏");
    Localization::Instance().SetCurrentLanguage("English");
    EXPECT_EQ(text.text(), "Play");
}

}  // namespace
