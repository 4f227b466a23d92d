// Runs under xvfb-run -a -s "-screen 0 540x960x24": level 1 booted in a window as the program
// boots it and passed with a full grand bar; the slot machine opened from the level end and
// spun after a stand-in video. Pictures of the spinning and the resting reels in each
// language: the reels are masked windows whose cells scroll, and at rest each shows its result
// between the pay lines, and nothing of the level end behind the machine shows through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/play/PlayManager.h"
#include "engine/render/Window.h"
#include "framework/application/GameApplication.h"
#include "framework/ui/UICanvas.h"
#include "services/ads/NORKAdsManager.h"
#include "slots/SlotTrigger.h"
#include "slots/TriggerWin.h"
#include "support/GameSession.h"
#include "support/LevelEndFlow.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"
#include "support/WindowShot.h"

namespace {

/// Every video is ready and completes at once.
class SpinAds : public NORKAdsManager::Provider {
public:
    bool IsReady(const std::string&) override { return true; }
    void Show(AdBack back, const std::string&) override { back(AdsResult::Complete, ""); }
};

bool Purple(const unsigned char* p) {
    return p[0] > 50 && p[1] < 70 && p[2] > p[0] + 30;
}

bool Red(const unsigned char* p) {
    return p[0] > 150 && p[1] < 90 && p[2] < 90;
}

bool Gold(const unsigned char* p) {
    return p[0] > 220 && p[1] > 170 && p[2] < 110;
}

struct Shots {
    std::string spinning, resting;
};

std::string Shoot(TestContext& t, const testsupport::TempDir& dir, const std::string& name) {
    const std::string file = dir.path() + "/" + name + ".png";
    EXPECT_EQ(testsupport::TakeWindowShot(t, file, 1), "") << file;
    return file;
}

Shots ShootSlots(const std::string& language, const testsupport::TempDir& dir) {
    TestContext t;
    auto options = testsupport::SessionOptions(
        dir, R"({"isNewPlay": false, "GrandProgress": 80, "language": ")" + language + "\"}");
    options.seed = 5;
    options.level = 1;
    EXPECT_EQ(testsupport::BootSession(t, options, testsupport::Display::Window), "");
    if (!engine::Window::Get()) return {};
    NORKAdsManager::Instance().SetProvider(std::make_unique<SpinAds>());
    t.Simulate(2.5);
    PlayManager::GetInstance().LevelPassTest();
    t.Simulate(3.5);
    EXPECT_EQ(testsupport::ScriptClick("LevelComplete/GrandRewardButton"), "");
    t.Frames(2);
    EXPECT_EQ(testsupport::ScriptClick("TriggerWin/StartBtn"), "");
    auto* slots = NorkCore::GameApplication::CurrentApplication()->AppUiCanvas->GetUiElement<TriggerWin>(11);
    if (!slots) return {};
    Shots shots;
    t.Simulate(2.0);
    shots.spinning = Shoot(t, dir, "slots_spinning_" + language);
    // At rest: every reel has settled, and the panel waits a second before it reports.
    auto resting = [&] {
        for (const auto& reel : slots->slotTriggers)
            if (reel.Get()->GetState() != TriggerEnum::standby) return false;
        return true;
    };
    for (int i = 0; i < 60 * 20 && !resting(); ++i) t.Frames(1);
    EXPECT_TRUE(resting());
    EXPECT_TRUE(slots->Visible());
    shots.resting = Shoot(t, dir, "slots_resting_" + language);
    t.Simulate(1.5);
    EXPECT_FALSE(slots->Visible()) << "the panel closes a second after the reels settle";
    return shots;
}

/// Red text pixels in the middle third of the reel row (the cells between the pay lines).
int MiddleRed(const testsupport::Picture& pic) {
    int n = 0;
    for (int y = 370; y < 440; ++y)
        for (int x = 80; x < 460; ++x) n += Red(pic.At(x, y));
    return n;
}

}  // namespace

TEST(SlotMachineScreenshot, TheReelsSpinAndRestInBothLanguages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::TempDir dirs[2];
    const char* languages[] = {"Chinese", "English"};
    for (int i = 0; i < 2; ++i) {
        const Shots shots = ShootSlots(languages[i], dirs[i]);
        if (shots.spinning.empty()) GTEST_SKIP() << "no window could be opened";
        testsupport::Picture spinning(shots.spinning), resting(shots.resting);
        ASSERT_TRUE(spinning.loaded() && resting.loaded()) << languages[i];
        int frame = 0, lines = 0;
        for (int y = 230; y < 600; ++y)
            for (int x = 20; x < 520; ++x) {
                frame += Purple(resting.At(x, y));
                lines += Gold(resting.At(x, y));
            }
        EXPECT_GT(frame, 3000) << languages[i] << ": the machine's frame";
        EXPECT_GT(lines, 300) << languages[i] << ": the pay lines";
        EXPECT_GT(MiddleRed(resting), 300) << languages[i] << ": the results between the pay lines";
        int differ = 0;
        for (int y = 250; y < 560; ++y)
            for (int x = 80; x < 460; ++x) differ += Red(spinning.At(x, y)) != Red(resting.At(x, y));
        EXPECT_GT(differ, 300) << languages[i]
                               << ": the spinning reels show other cells than the resting ones";
        // Under the machine's title lies the level end's caption; between the title and the
        // machine nothing but the backdrop's own colour may show.
        int through = 0;
        for (int y = 212; y < 240; ++y)
            for (int x = 40; x < 460; ++x) {
                const unsigned char* p = resting.At(x, y);
                through += std::abs(p[0] - 0x0B) + std::abs(p[1] - 0x12) + std::abs(p[2] - 0x20) > 6;
            }
        EXPECT_EQ(through, 0) << languages[i] << ": the level end shows through the backdrop";
    }
}
