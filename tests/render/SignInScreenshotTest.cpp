// Runs under xvfb-run -a -s "-screen 0 540x960x24": the game booted in a window on the start
// screen, the sign-in calendar opened through its button and pictured in each language with
// day 1 collectable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Window.h"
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

bool Green(const unsigned char* p) {
    return p[1] > 130 && p[0] < 120 && p[2] < 120;
}

/// Opens the calendar in `language` and returns the picture's file (empty without a window).
std::string ShootSignIn(const std::string& language, const testsupport::TempDir& dir) {
    TestContext t;
    const auto options = testsupport::SessionOptions(
        dir, R"({"isNewPlay": false, "GameLevel": 5, "language": ")" + language + "\"}");
    EXPECT_EQ(testsupport::BootSession(t, options, testsupport::Display::Window), "");
    if (!engine::Window::Get()) return {};
    t.Simulate(1.0);
    EXPECT_EQ(testsupport::ScriptClick("StartGame/SignBtn"), "");
    t.Simulate(0.5);
    const std::string file = dir.path() + "/sign_in_" + language + ".png";
    EXPECT_EQ(testsupport::TakeWindowShot(t, file, 2), "") << file;
    return file;
}

}  // namespace

TEST(SignInScreenshot, TheCalendarInBothLanguagesWithDayOneFramed) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::TempDir dirs[2];
    const char* languages[] = {"Chinese", "English"};
    std::string files[2];
    for (int i = 0; i < 2; ++i) {
        files[i] = ShootSignIn(languages[i], dirs[i]);
        if (files[i].empty()) GTEST_SKIP() << "no window could be opened";
        testsupport::Picture pic(files[i]);
        ASSERT_TRUE(pic.loaded()) << languages[i];
        int title = 0;
        for (int y = 160; y < 200; ++y)
            for (int x = 100; x < 440; ++x) title += Gold(pic.At(x, y));
        EXPECT_GT(title, 150) << languages[i] << ": the title";
        // Day 1's cell carries the yellow frame of the collectable day, day 2's does not.
        const unsigned char* day1 = pic.At(75, 330);
        const unsigned char* day2 = pic.At(220, 330);
        EXPECT_GT(day1[0], day2[0] + 40) << languages[i] << ": day 1 framed";
        EXPECT_TRUE(Green(pic.At(270, 720))) << languages[i] << ": the collect button";
    }
    testsupport::Picture zh(files[0]), en(files[1]);
    int differ = 0;
    for (int y = 160; y < 200; ++y)
        for (int x = 100; x < 440; ++x) differ += Gold(zh.At(x, y)) != Gold(en.At(x, y));
    EXPECT_GT(differ, 100) << "the two titles are different texts";
}
