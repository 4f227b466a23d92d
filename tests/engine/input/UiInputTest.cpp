#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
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
