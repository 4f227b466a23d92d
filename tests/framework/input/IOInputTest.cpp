#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/application/GameApplication.h"
#include "framework/input/FingerGestureExecutor.h"
#include "framework/input/IGestureHandler.h"
#include "framework/input/IOInputManager.h"
#include "framework/input/IkeyboardHandler.h"
#include "framework/input/PCKeyBoardExecutor.h"
#include "framework/input/WheelScrollRecognizer.h"
#include "support/Checked.h"

using namespace NorkCore;
using engine::Vector2;

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Writes every call as one line of text.
struct Recorder : IGestureHandler, IkeyboardHandler {
    std::vector<std::string> calls;
    void OnDown(Vector2, int finger, engine::GameObject*) override {
        calls.push_back("down " + std::to_string(finger));
    }
    void OnUp(Vector2, int finger, engine::GameObject*) override {
        calls.push_back("up " + std::to_string(finger));
    }
    // A dash stands for a tap that selected no object.
    void OnTap(Vector2, int, engine::GameObject* sel) override {
        calls.push_back(std::string("tap ") + (sel ? sel->name() : "-"));
    }
    // Only the phase number and the x part of delta are written, cut to a whole number, so drags
    // in these tests run along x.
    void OnDrag(GesturePhase p, int, engine::GameObject*, Vector2, Vector2, Vector2 delta) override {
        calls.push_back("drag " + std::to_string(static_cast<int>(p)) + " " +
                        std::to_string(static_cast<int>(delta.x)));
    }
    void OnTwoFingers(GesturePhase p, Vector2, Vector2, Vector2) override {
        calls.push_back("two " + std::to_string(static_cast<int>(p)));
    }
    void OnSwipe(Vector2, SwipeDirection) override { calls.push_back("swipe"); }
    void OnPinch(GesturePhase, PinchDirection d) override {
        calls.push_back("pinch " + std::to_string(static_cast<int>(d)));
    }
    void OnHover(HoverPhase p, engine::GameObject*, Vector2) override {
        calls.push_back("hover " + std::to_string(static_cast<int>(p)));
    }
    // A press reported too soon gets a different text, so a plain comparison of lists also checks
    // the time limit.
    void OnLongPress(Vector2, engine::GameObject*, float elapsed) override {
        calls.push_back(elapsed >= 0.1f ? "long" : "long-too-early");
    }
    void OnWheelScroll(float) override { calls.push_back("wheel"); }
    void OnKeyDown(const KeyboardInfo& k) override { calls.push_back("down " + k.DownKey); }
    // The number of keys still down is part of the line, which shows whether the released key has
    // already left DownList.
    void OnKeyUp(const KeyboardInfo& k) override {
        calls.push_back("up " + k.UpKey + " held " + std::to_string(k.DownList.size()));
    }
    void OnKeyHeld(const KeyboardInfo& k) override {
        calls.push_back(std::string("held") + (k.IsShiftDown ? " shift" : ""));
    }
};

// ctx is declared first, so it exists before the other members and is destroyed after them. The
// executors are shared pointers, which lets a test question them directly while the manager uses
// them too.
struct IOInputTest : ::testing::Test {
    engine::Context ctx;
    engine::Input& input = engine::Input::Instance();
    Recorder handler;
    std::shared_ptr<FingerGestureExecutor> gestures = std::make_shared<FingerGestureExecutor>();
    std::shared_ptr<PCKeyBoardExecutor> keys = std::make_shared<PCKeyBoardExecutor>();
    std::unique_ptr<IOInputManager> io;
    // The UI covers the top 100 pixels (a button bar).
    bool OverUi(Vector2 p) const { return p.y < 100.0f; }

    IOInputTest() {
        input.SetScreenSize({500, 1000});
        // y grows downwards here, so small values are the top of the screen: y = 50 falls on the
        // UI and y = 500 does not.
        input.SetUiHitTest([this](Vector2 p) { return OverUi(p); });
        io = std::make_unique<IOInputManager>(gestures, keys);
        io->UpdateGestureHandler(&handler);
        io->UpdateKeyboardHandler(&handler);
        io->GestureEnabled(true);
        io->KeyboardEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ctx.Step(kFrame);
    }
    // Press and release each get a frame of their own, so the executors see them one after the
    // other.
    void Tap(Vector2 p) {
        input.PointerDown(0, p);
        Frames(1);
        input.PointerUp(0, p);
        Frames(1);
    }
};

TEST_F(IOInputTest, HoldingAKeyGivesOneDownHeldPerRepeatAndOneUp) {
    input.KeyDown("LeftShift");
    Frames(1);
    // Drops the lines caused by pressing LeftShift itself. The key stays down for the rest of the
    // test.
    handler.calls.clear();
    input.KeyDown("A");
    input.KeyDown("A", true);
    input.KeyDown("A", true);
    Frames(1);
    input.KeyUp("A");
    Frames(1);
    // Each of the three key-down events for A gives a held line, and only the first, which is no
    // repeat, adds "down A". After the release LeftShift is the one key left, hence "held 1".
    const std::vector<std::string> expected{"held shift", "down A", "held shift", "held shift",
                                            "up A held 1"};
    EXPECT_EQ(handler.calls, expected);

    io->KeyboardEnabled(false);
    handler.calls.clear();
    input.KeyDown("B");
    Frames(1);
    EXPECT_TRUE(handler.calls.empty());
}

TEST_F(IOInputTest, TouchOnUiIsDroppedAndTapDragLongPressArriveOtherwise) {
    Tap({250, 50});  // on the button bar
    EXPECT_TRUE(handler.calls.empty());
    // The handler heard nothing, so this flag is how a caller can tell that the last touch went to
    // the UI. The next tap clears it.
    EXPECT_TRUE(gestures->lastTouchUI());

    Tap({250, 500});
    EXPECT_FALSE(gestures->lastTouchUI());
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"down 0", "up 0", "tap -"}));

    handler.calls.clear();
    input.PointerDown(0, {100, 500});
    Frames(10);  // held still: long press after 0.1 s, once
    input.PointerMove(0, {130, 500});
    Frames(1);
    input.PointerMove(0, {160, 500});
    Frames(1);
    input.PointerUp(0, {160, 500});
    Frames(1);
    // The distance is measured from where the finger went down, not from the last move: 130 - 100
    // = 30, then 160 - 100 = 60. The release repeats 60 with the end phase, and no tap follows a
    // drag.
    const std::vector<std::string> expected{"down 0", "long", "drag 0 30", "drag 1 60", "drag 2 60", "up 0"};
    EXPECT_EQ(handler.calls, expected);

    // A second finger ends the one-finger drag; the pair then drags as one.
    handler.calls.clear();
    input.PointerDown(0, {100, 500});
    input.PointerMove(0, {110, 500});
    Frames(1);
    // The second finger closes the running drag with "drag 2 10" before the pair starts with "two
    // 0", so the handler never has both open at once.
    input.PointerDown(1, {300, 500});
    Frames(1);
    input.PointerMove(0, {130, 500});
    input.PointerMove(1, {320, 500});
    Frames(1);
    input.PointerUp(1, {320, 500});
    input.PointerUp(0, {130, 500});
    // The extra frames give any late gesture time to arrive. The exact list then proves that none
    // did.
    Frames(20);
    const std::vector<std::string> pair{"down 0", "drag 0 10", "down 1", "drag 2 10", "two 0",
                                        "two 1",  "two 2",     "up 1",   "up 0"};
    EXPECT_EQ(handler.calls, pair);
}

TEST_F(IOInputTest, SelectionComesFromTheSceneRaycasterAndStoppedExecutorIsSilent) {
    engine::GameObject& monster = ctx.scene().CreateGameObject("monster");
    engine::Ref<engine::GameObject> ref(&monster);
    gestures->SetSceneRaycaster([ref](Vector2 p) { return p.x > 400 ? ref.Get() : nullptr; });
    Tap({450, 500});
    EXPECT_EQ(testsupport::Last(handler.calls, "gesture calls"), "tap monster");

    handler.calls.clear();
    io->GestureEnabled(false);
    Tap({250, 500});
    EXPECT_TRUE(handler.calls.empty());
}

TEST_F(IOInputTest, WheelNeedsATouchOutsideTheUiAndBadArgumentsAreRefused) {
    auto* wheel = io->BindToIO<WheelScrollRecognizer>();
    ASSERT_NE(wheel, nullptr);
    // Binding the same type twice must return the component already there, or each scroll would be
    // handled twice.
    EXPECT_EQ(io->BindToIO<WheelScrollRecognizer>(), wheel);
    int scrolls = 0;
    wheel->WheelScrollEvent.Add([&](float) { ++scrolls; });
    input.MouseWheel(1.0f);
    Frames(1);
    EXPECT_EQ(scrolls, 0);  // no finger on the screen: the filter rejects everything
    // The finger is down outside the button bar, so the same filter now lets the wheel through. It
    // stays down while the wheel turns.
    input.PointerDown(0, {250, 500});
    input.MouseWheel(-1.0f);
    Frames(1);
    EXPECT_EQ(scrolls, 1);

    EXPECT_THROW(IOInputManager(nullptr, nullptr), std::invalid_argument);
    EXPECT_THROW(FingerGestureExecutor::MapHover(static_cast<engine::GestureHoverPhase>(7)),
                 std::invalid_argument);
    // A failed gesture maps to the end phase, so a handler that saw a start also gets its end.
    EXPECT_EQ(FingerGestureExecutor::MapPhase(engine::GestureState::Failed), GesturePhase::GesturePhaseEnd);
    EXPECT_EQ(FingerGestureExecutor::MapPhase(engine::GestureState::Recognized),
              GesturePhase::GesturePhaseStart);
}

TEST_F(IOInputTest, TheApplicationRootForwardsHandlersSwitchesAndBindingToItsInputLayer) {
    GameApplication root(std::make_shared<GameApplicationInfo>());
    Recorder other;
    // Without an input layer (the game's case) every forwarding call does nothing.
    root.UpdateGestureHandler(&other);
    root.SetGestureEnabled(false);
    root.SetKeyboardEnabled(false);
    EXPECT_EQ(root.BindToIOInput<WheelScrollRecognizer>(), nullptr);
    // The tap still reaches the fixture's handler, so switching gestures off on a root without a
    // layer did not touch io.
    Tap({250, 500});
    EXPECT_FALSE(handler.calls.empty()) << "the layer the root does not have was left alone";

    // The raw pointer must be taken first, since the move below leaves io empty and the root owns
    // the layer from then on.
    IOInputManager* layer = io.get();
    root.SetIOInputManager(std::move(io));
    EXPECT_EQ(root.GetIOInputManager(), layer);
    root.UpdateGestureHandler(&other);
    root.UpdateKeyboardHandler(&other);
    handler.calls.clear();
    Tap({250, 500});
    input.KeyDown("A");
    Frames(1);
    input.KeyUp("A");
    Frames(1);
    // The new handlers replace the old ones, they do not join them, so the first Recorder stays
    // silent.
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(other.calls,
              (std::vector<std::string>{"down 0", "up 0", "tap -", "held", "down A", "up A held 0"}));

    other.calls.clear();
    root.SetGestureEnabled(false);
    root.SetKeyboardEnabled(false);
    Tap({250, 500});
    input.KeyDown("B");
    Frames(1);
    EXPECT_TRUE(other.calls.empty());
    root.SetGestureEnabled(true);
    Tap({250, 500});
    // Gestures come back on their own: a tap gives down, up and tap, and the keyboard, still
    // switched off, adds nothing.
    EXPECT_EQ(other.calls.size(), 3u);

    auto* wheel = root.BindToIOInput<WheelScrollRecognizer>();
    ASSERT_NE(wheel, nullptr);
    // Binding through the root and through the layer must reach the same recognizer, which sits on
    // the layer's own object.
    EXPECT_EQ(wheel, layer->BindToIO<WheelScrollRecognizer>());
    EXPECT_EQ(&wheel->gameObject(), layer->ioObject());
}

}  // namespace
