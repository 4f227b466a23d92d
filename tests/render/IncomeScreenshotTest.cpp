// Runs under xvfb-run -a -s "-screen 0 540x960x24": the start screen booted in a window as the
// program boots it, on a profile whose energy and income have run for a while; the income button
// is tapped with a video ready and the offer is photographed in each language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/SystemClock.h"
#include "engine/platform/TimeText.h"
#include "engine/render/Window.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedAds.h"
#include "support/TestContext.h"
#include "support/WindowShot.h"

namespace {

bool Gold(const unsigned char* p) {
    return p[0] > 200 && p[1] > 170 && p[2] < 120;
}
bool Green(const unsigned char* p) {
    return p[1] > 130 && p[0] < 120 && p[2] < 120;
}
bool Orange(const unsigned char* p) {
    return p[0] > 180 && p[1] > 100 && p[1] < 170 && p[2] < 80;
}

std::string Ago(int seconds) {
    return engine::TimeText::Format(engine::SystemClock::Shared()->Now() - std::chrono::seconds(seconds));
}

/// Boots the start screen in `language`, taps the income button and photographs the offer.
std::string ShootOffer(const std::string& language, const testsupport::TempDir& dir) {
    TestContext t;
    auto options = testsupport::SessionOptions(
        dir, R"({"isNewPlay": false, "Vigor": 50, "vigorLastTime": ")" + Ago(1800) +
                 R"(", "dailymoneyLastTime": ")" + Ago(1000) + R"(", "language": ")" + language + "\"}");
    // No seed: a seeded run simulates the local clock, and the stamps above are the real clock's.
    options.seed.reset();
    EXPECT_EQ(testsupport::BootSession(t, options, testsupport::Display::Window), "");
    if (!engine::Window::Get()) return {};
    ScriptedAds::Install();
    t.Simulate(1.5);
    EXPECT_EQ(testsupport::ScriptClick("StartGame/UIGetCoins"), "");
    t.Simulate(0.5);

    const std::string file = dir.path() + "/income_offer_" + language + ".png";
    EXPECT_EQ(testsupport::TakeWindowShot(t, file, 2), "") << file;
    return file;
}

}  // namespace

TEST(IncomeScreenshot, TheVideoOfferInBothLanguages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::TempDir dirs[2];
    const char* languages[] = {"Chinese", "English"};
    std::string files[2];
    for (int i = 0; i < 2; ++i) {
        files[i] = ShootOffer(languages[i], dirs[i]);
        if (files[i].empty()) GTEST_SKIP() << "no window could be opened";
        testsupport::Picture pic(files[i]);
        ASSERT_TRUE(pic.loaded()) << languages[i];
        // The plain button in green over the video button in orange, in the dialog's lower half.
        EXPECT_TRUE(Green(pic.At(140, 500))) << languages[i] << ": the collect button";
        EXPECT_TRUE(Orange(pic.At(140, 595))) << languages[i] << ": the video button";
    }
    // The gold titles are different texts.
    testsupport::Picture zh(files[0]), en(files[1]);
    int title = 0, differ = 0;
    for (int y = 265; y < 315; ++y)
        for (int x = 80; x < 460; ++x) {
            title += Gold(zh.At(x, y));
            differ += Gold(zh.At(x, y)) != Gold(en.At(x, y));
        }
    EXPECT_GT(title, 150) << "the title";
    EXPECT_GT(differ, 100);
}
