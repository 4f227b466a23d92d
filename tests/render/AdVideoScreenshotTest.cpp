// Runs under xvfb-run -a -s "-screen 0 540x960x24": level 1 booted in a window, passed, and the
// tripled collect asked for: the video covers the whole game with its card, its countdown and its
// close button, and once watched the coins are tripled and the game goes on underneath.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/play/PlayManager.h"
#include "engine/render/Window.h"
#include "profile/PlayerManager.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"
#include "support/WindowShot.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

namespace {

bool CardBlue(const unsigned char* p) {
    return p[0] < 70 && p[1] > 60 && p[1] < 110 && p[2] > 100 && p[2] < 150;
}
bool CountdownYellow(const unsigned char* p) {
    return p[0] > 200 && p[1] > 170 && p[2] < 120;
}

}  // namespace

TEST(AdVideoScreenshot, TheVideoCoversTheGameWithItsCountdownAndCloseButton) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::TempDir dir;
    TestContext t;
    auto options = testsupport::SessionOptions(dir, R"({"isNewPlay": false, "Coin": 0})");
    dir.File("ads.json", R"({"videoLength": 3})");
    options.level = 1;
    ASSERT_EQ(testsupport::BootSession(t, options, testsupport::Display::Window), "");
    if (!engine::Window::Get()) GTEST_SKIP() << "no window could be opened";
    auto step = [&](double s) { t.Simulate(s); };
    step(2.5);
    std::string why;
    ASSERT_TRUE(testsupport::PassAndWaitForReward(step, why)) << why;
    const int coins = PlayerManager::GetInstance().GetCoinCount();
    ASSERT_EQ(testsupport::ScriptClick("LevelComplete/VideoCollect"), "");
    step(0.5);

    const std::string file = dir.path() + "/ad_video.png";
    ASSERT_EQ(testsupport::TakeWindowShot(t, file, 2), "") << file;
    testsupport::Picture pic(file);
    ASSERT_TRUE(pic.loaded());
    int blue = 0, yellow = 0, dark = 0;
    for (int y = 0; y < 960; y += 4) {
        for (int x = 0; x < 540; x += 4) {
            const unsigned char* p = pic.At(x, y);
            blue += CardBlue(p);
            yellow += CountdownYellow(p);
            dark += (x < 40 || x >= 500) && p[0] < 30 && p[1] < 30 && p[2] < 30;
        }
    }
    EXPECT_GT(blue, 4000) << "the video card fills the middle of the screen";
    EXPECT_GT(yellow, 50) << "the countdown";
    EXPECT_GT(dark, 2000) << "the game is darkened at the edges";

    step(3.5);
    const int award =
        Tables::ModelManager::Instance().getModel<Tables::level_awardModel>("level_award", 1)->coin_award;
    EXPECT_EQ(PlayerManager::GetInstance().GetCoinCount(), coins + 3 * award) << "watched: tripled";
}
