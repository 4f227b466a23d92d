// Runs under xvfb-run -a -s "-screen 0 540x960x24": level 1 booted in a window as the program
// boots it, played to the gate and passed, and a picture of the level-complete panel taken in
// each language; then the reward is collected and the game is back on the start screen. And the
// death form of the level end, with the coin bar come down into it beside the energy badge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/play/PlayManager.h"
#include "core/reward/RewardManager.h"
#include "core/stage/StageManager.h"
#include "engine/render/Window.h"
#include "snake/Snake.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"
#include "support/WindowShot.h"

namespace {

bool Gold(const unsigned char* p) {
    return p[0] > 200 && p[1] > 170 && p[2] < 120;
}

bool CollectGreen(const unsigned char* p) {
    return p[1] > 130 && p[0] < 120 && p[2] < 120;
}

/// Takes a picture of the level-complete panel in `language`, then collects and leaves.
std::string ShootLevelComplete(const std::string& language, const testsupport::TempDir& dir) {
    TestContext t;
    auto options =
        testsupport::SessionOptions(dir, R"({"isNewPlay": false, "language": ")" + language + "\"}");
    options.level = 1;
    EXPECT_EQ(testsupport::BootSession(t, options, testsupport::Display::Window), "");
    if (!engine::Window::Get()) return {};
    auto step = [&](double s) { t.Simulate(s); };
    step(2.5);
    std::string why;
    EXPECT_TRUE(testsupport::PassAndWaitForReward(step, why)) << why;

    const std::string file = dir.path() + "/level_complete_" + language + ".png";
    EXPECT_EQ(testsupport::TakeWindowShot(t, file, 2), "") << file;

    EXPECT_EQ(testsupport::ScriptClick("LevelComplete/NormalCollect"), "");
    step(4.0);
    EXPECT_EQ(PlayManager::GetInstance().GetState(), PlayManager::PlayState::Idle);
    return file;
}

}  // namespace

TEST(LevelCompleteScreenshot, ThePanelInBothLanguagesThenBackToTheStartScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::TempDir dirs[2];
    const char* languages[] = {"Chinese", "English"};
    int caption[2] = {0, 0};
    std::string files[2];
    for (int i = 0; i < 2; ++i) {
        files[i] = ShootLevelComplete(languages[i], dirs[i]);
        if (files[i].empty()) GTEST_SKIP() << "no window could be opened";
        testsupport::Picture pic(files[i]);
        ASSERT_TRUE(pic.loaded()) << languages[i];
        // The caption in gold across the upper third, the green collect button below the middle.
        for (int y = 160; y < 240; ++y)
            for (int x = 40; x < 500; ++x) caption[i] += Gold(pic.At(x, y));
        EXPECT_GT(caption[i], 300) << languages[i] << ": the caption";
        EXPECT_TRUE(CollectGreen(pic.At(150, 625))) << languages[i] << ": the collect button";
    }
    // The two captions are different texts.
    testsupport::Picture zh(files[0]), en(files[1]);
    int differ = 0;
    for (int y = 160; y < 240; ++y)
        for (int x = 40; x < 500; ++x) differ += Gold(zh.At(x, y)) != Gold(en.At(x, y));
    EXPECT_GT(differ, 200) << caption[0] << " vs " << caption[1];
}

// Level 1 lost with coins collected: after the revive offer runs out, the level end in its death
// form shows the "+5" energy badge of a first finish in full, the coin bar beside it.
TEST(LevelCompleteScreenshot, TheDeathFormShowsTheEnergyBadgeBesideTheCoinBar) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::TempDir dir;
    TestContext t;
    auto options = testsupport::SessionOptions(dir, R"({"isNewPlay": false, "language": "English"})");
    options.level = 1;
    ASSERT_EQ(testsupport::BootSession(t, options, testsupport::Display::Window), "");
    if (!engine::Window::Get()) GTEST_SKIP() << "no window could be opened";
    t.Simulate(2.5);
    RewardManager::GetInstance().rewardCount = 3;
    StageManager::GetInstance().GetSnake()->Die();
    t.Simulate(1.5 + 3.5 + 3.5);  // the revive offer's delay and countdown, then the entrance
    const std::string file = dir.path() + "/level_end_death.png";
    ASSERT_EQ(testsupport::TakeWindowShot(t, file, 2), "") << file;
    testsupport::Picture pic(file);
    ASSERT_TRUE(pic.loaded());
    int badge = 0, bar = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const unsigned char* p = pic.At(x, y);
            badge += p[1] > 215 && p[0] > 100 && p[0] < 150 && p[2] > 135 && p[2] < 185;  // #7CF2A0
            bar +=
                p[0] > 230 && p[1] > 190 && p[1] < 225 && p[2] < 90 && y > 250 && y < 350;  // the bar's fill
        }
    EXPECT_GT(badge, 60) << "the energy badge's \"+5\"";
    EXPECT_GT(bar, 200) << "the coin bar's fill in the death form";
}
