// Runs under xvfb-run -a -s "-screen 0 540x960x24": level 1 booted in a window as the program
// boots it, played until the gate opens (the same loops as the level-pass scenario), a picture
// taken, then the head brought to the gate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/level/LevelBase.h"
#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "engine/core/Context.h"
#include "engine/render/Window.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"
#include "support/GameSession.h"
#include "support/LevelPlaythrough.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"
#include "support/WindowShot.h"

TEST(LevelPassScreenshot, TheGateOpensAtThePassPointAndTheHeadPassesTheLevel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::TempDir dir;
    TestContext t;
    // Level 1 without the first-play pages.
    auto options = testsupport::SessionOptions(dir, testsupport::kTutorialDone);
    options.level = 1;
    ASSERT_EQ(testsupport::BootSession(t, options, testsupport::Display::Window), "");
    if (!engine::Window::Get()) GTEST_SKIP() << "no window could be opened";
    t.Simulate(2.5);

    const int levelBefore = PlayerManager::GetInstance().GetCurrentLevel();
    ASSERT_GE(testsupport::PlayUntilGate([&](double s) { t.Simulate(s); }), 0) << "the snake died";
    StageManager& stage = StageManager::GetInstance();
    ASSERT_TRUE(stage.GateShown());
    engine::GameObject* gate = stage.levelPassGo.Get();
    const engine::Vector3 at = gate->transform().position();
    EXPECT_EQ(at, stage.GetLevel()->passPoint);
    // Steered toward the gate until it is well in view.
    auto head = [&] { return stage.GetSnake()->GetSnakeHead()->transform().position(); };
    testsupport::SteerHeadTo(
        at, [&](double s) { t.Simulate(s); }, [&] { return engine::Vector3::Distance(head(), at) < 5; });

    const std::string file = dir.File("gate.png", "");
    ASSERT_EQ(testsupport::TakeWindowShot(t, file, 2), "") << file;
    testsupport::Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    // The gate's golden glow is on the screen.
    int gold = 0;
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < picture.width; x += 2) {
            const unsigned char* p = picture.At(x, y);
            if (p[0] > 200 && p[1] > 170 && p[2] < 140) ++gold;
        }
    }
    EXPECT_GT(gold, 50);

    EXPECT_TRUE(testsupport::SteerHeadTo(
        at, [&](double s) { t.Simulate(s); },
        [&] { return PlayManager::GetInstance().GetState() == PlayManager::PlayState::Passed; }));
    EXPECT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Passed);
    EXPECT_EQ(PlayerManager::GetInstance().GetCurrentLevel(), levelBefore + 1);
}
