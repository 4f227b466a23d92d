#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/ScriptActions.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyNames.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/Checked.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Members are built in the order written, and each relies on earlier ones: the panel needs ctx,
// the stick needs the panel.
struct JoystickTest : ::testing::Test {
    Context ctx;
    Input& input = Input::Instance();
    GameObject& panel = ctx.scene().CreateGameObject("PlayerController");
    Joystick& stick = panel.AddComponent<Joystick>();
    std::vector<Vector2> moves;

    JoystickTest() {
        Log::SetEnabled(false);
        input.SetScreenSize({540, 960});
        // With this radius a drag of 50 pixels gives a deflection of 0.5.
        stick.radius = 100.0f;
        stick.OnJoystickMove.Add([this](Vector2 d) { moves.push_back(d); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ctx.Step(kFrame);
    }
};

TEST_F(JoystickTest, ReportsDeflectionEveryFrameWhileHeldAndNothingAfterRelease) {
    input.PointerDown(0, {270, 700});
    // Window y grows downwards while the stick's y grows upwards, so 700 to 650 gives +0.5.
    input.PointerMove(0, {320, 650});  // 50 right, 50 up on screen
    Frames(3);
    // One report per frame, although the finger moved only once.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_NEAR(moves[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(moves[0].y, 0.5f, 1e-5f);
    // 300 pixels down would be a deflection of 3 without the clamp.
    input.PointerMove(0, {270, 1000});  // past the rim: clamped to length 1, pointing down
    Frames(1);
    EXPECT_NEAR(moves.back().y, -1.0f, 1e-5f);
    input.PointerUp(0, {270, 1000});
    Frames(3);
    // Three reports from the first drag and one from the second; the frames after release add
    // none.
    EXPECT_EQ(moves.size(), 4u);
}

TEST_F(JoystickTest, HiddenPanelReportsNothingFromAnySource) {
    // Hidden before any input, so the finger, the key and the script value below all meet an
    // inactive panel.
    panel.SetActive(false);
    input.PointerDown(0, {270, 700});
    input.PointerMove(0, {370, 700});
    input.KeyDown("LeftArrow");
    input.SetScriptJoystick(Vector2{1, 0});
    Frames(5);
    EXPECT_TRUE(moves.empty());

    // Shown again: the finger that went down while hidden does not belong to the stick.
    input.SetScriptJoystick(std::nullopt);
    input.KeyUp("LeftArrow");
    panel.SetActive(true);
    input.PointerMove(0, {400, 700});
    Frames(2);
    EXPECT_TRUE(moves.empty());
}

TEST_F(JoystickTest, KeysControllerAndScriptDriveTheSameControl) {
    input.KeyDown("W");
    input.KeyDown("RightArrow");
    Frames(1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0].x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(moves[0].y, 0.70710678f, 1e-5f);
    input.KeyUp("W");
    input.KeyUp("RightArrow");
    input.SetControllerStick({0.1f, 0.1f});  // inside the dead zone
    Frames(1);
    EXPECT_EQ(moves.size(), 1u);
    input.SetControllerStick({0.0f, -1.0f});
    Frames(1);
    EXPECT_NEAR(moves.back().y, -1.0f, 1e-5f);
    input.SetControllerStick({});

    auto& actions = ctx.Service<ScriptActions>();
    EXPECT_EQ((*actions.Find("joystick"))({"-1", "0"}), "");
    Frames(2);
    EXPECT_EQ(testsupport::Last(moves, "stick moves"), (Vector2{-1, 0}));
    EXPECT_EQ(moves.size(), 4u);
    EXPECT_EQ((*actions.Find("release"))({}), "");
    Frames(2);
    EXPECT_EQ(moves.size(), 4u);
    EXPECT_NE((*actions.Find("joystick"))({"2", "0"}), "");
    EXPECT_NE((*actions.Find("joystick"))({"x", "0"}), "");
    EXPECT_NE((*actions.Find("key"))({"NoSuchKey"}), "");
}

TEST(InputTest, TouchIsTakenOnceThoughSdlAlsoSendsItAsMouse) {
    Context ctx;
    Input& input = Input::Instance();
    input.SetScreenSize({500, 1000});
    std::vector<PointerChange> seen;
    input.PointerEvents.Add([&](const PointerChange& e) { seen.push_back(e); });

    // SDL gives finger positions as fractions of the window: 0.5 of 500 and 0.25 of 1000 both make
    // 250, the same point as the mouse event.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    // This id marks a mouse event that SDL made from a touch. It is how the duplicate can be told
    // from a real click.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 250;
    mouse.button.y = 250;
    input.HandleEvent(finger);
    input.HandleEvent(mouse);
    ctx.Step(kFrame);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, PointerChange::Kind::Down);
    EXPECT_EQ(seen[0].position, (Vector2{250, 250}));
    EXPECT_EQ(input.touchCount(), 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.HandleEvent(key);
    ctx.Step(kFrame);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    // Queries accept a script spelling too: "esc" finds the key stored as "Escape".
    EXPECT_TRUE(input.GetKey("esc"));
    // One call gives a whole key stroke: down in the next step, up in the one after.
    input.PressKey("Space");
    ctx.Step(kFrame);
    EXPECT_TRUE(input.GetKeyDown("Space"));
    ctx.Step(kFrame);
    EXPECT_TRUE(input.GetKeyUp("Space"));
    EXPECT_FALSE(input.GetKey("Space"));
}

}  // namespace

namespace {

TEST(KeyNamesTest, ScriptSpellingsMapToCanonicalNamesAndJunkToNothing) {
    // Letter case does not matter, and a bare digit means the number row. Names beyond F12 give an
    // empty result, also when the number is far too large for an int.
    const std::pair<const char*, const char*> cases[] = {
        {"esc", "Escape"},
        {"ENTER", "Return"},
        {"w", "W"},
        {"7", "Alpha7"},
        {"alpha3", "Alpha3"},
        {"f12", "F12"},
        {"LEFTARROW", "LeftArrow"},
        {"left", "LeftArrow"},
        {"f13", ""},
        {"f99999999999", ""},
        {"\xE4\xB8\xAD", ""},
        {"", ""},
    };
    for (const auto& [typed, canonical] : cases) EXPECT_EQ(KeyNames::Canonical(typed), canonical) << typed;
    EXPECT_EQ(KeyNames::FromSdl(SDLK_a), "A");
    EXPECT_EQ(KeyNames::FromSdl(SDLK_UP), "UpArrow");

    // Controller buttons as a script names them; "a" is the A button here, not the letter.
    const std::pair<const char*, const char*> buttons[] = {
        {"a", "PadA"},
        {"B", "PadB"},
        {"start", "PadStart"},
        {"select", "PadBack"},
        {"dpup", "PadUp"},
        {"left", "PadLeft"},
        {"lb", "PadLeftShoulder"},
        {"PadRight", "PadRight"},
        {"z", ""},
        {"", ""},
    };
    // The same word can differ between the tables: "left" is PadLeft here but LeftArrow as a key.
    for (const auto& [typed, key] : buttons) EXPECT_EQ(KeyNames::ControllerButton(typed), key) << typed;
    EXPECT_EQ(KeyNames::Canonical("pada"), "PadA");
}

// A controller's buttons arrive as keys, so the menus and every key reader take them alike.
TEST(InputTest, ControllerButtonsAreKeys) {
    Context ctx;
    Input& input = Input::Instance();
    std::vector<std::string> keys;
    input.KeyEvents.Add([&](const KeyEvent& e) { keys.push_back(e.key + (e.down ? "+" : "-")); });
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleEvent(e);
    e.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;  // not one the game uses: dropped
    input.HandleEvent(e);
    // Stepping between press and release puts them in separate frames, so each can be seen by its
    // own query.
    ctx.Step(kFrame);
    EXPECT_TRUE(input.GetKeyDown("PadA"));
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleEvent(e);
    ctx.Step(kFrame);
    EXPECT_TRUE(input.GetKeyUp("PadA"));
    // The guide button left no entry, neither under its own name nor as a second "PadA+".
    EXPECT_EQ(keys, (std::vector<std::string>{"PadA+", "PadA-"}));
}

}  // namespace
