// The start screen in a window under the X server, in both languages: the top bar's counters
// with their icons, and the Play button labelled in the profile's language; back from a level,
// nothing of it shows through the see-through backdrop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/EarlyThunderAssets.h"
#include "support/LoopScript.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/ReturningPlayer.h"

namespace {

// Blue may go up to 159, so lighter shades of gold still count, while white is rejected.
bool Gold(const unsigned char* p) {
    return p[0] > 200 && p[1] > 120 && p[2] < 160;
}

bool PlayGreen(const unsigned char* p) {
    return p[1] > 140 && p[0] < 120 && p[2] < 120;
}

/// White label pixels inside the Play button.
int LabelPixels(const testsupport::Picture& pic) {
    int n = 0;
    for (int y = 655; y < 725; ++y)
        for (int x = 150; x < 390; ++x) {
            const unsigned char* p = pic.At(x, y);
            // Each comparison chain yields 0 or 1, so adding it counts the matching pixels.
            n += p[0] > 220 && p[1] > 220 && p[2] > 220;
        }
    return n;
}

}  // namespace

TEST(StartScreenScreenshot, TopBarAndPlayButtonInBothLanguages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    // Index 0 is Chinese and 1 is English, in the order of the languages array; the comparison
    // after the loop depends on it.
    int label[2] = {0, 0};
    const char* languages[] = {"Chinese", "English"};
    for (int i = 0; i < 2; ++i) {
        // A fresh folder per language keeps one run's saved profile from reaching the next. It
        // also holds the picture, which therefore has to be loaded before the iteration ends.
        testsupport::TempDir dir;
        dir.File("player_data", std::string("{\"language\": \"") + languages[i] + "\"}");
        std::string shot = dir.path() + "/s.png";
        // The profile must already be in the folder passed as --data-dir, because the game runs as
        // a separate process and gets its language from there.
        auto r = testsupport::RunGame("--seconds 1.5 --no-debug --data-dir " + dir.path() + " --screenshot " +
                                      shot);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        testsupport::Picture pic(shot);
        ASSERT_TRUE(pic.loaded()) << "no PNG written";
        EXPECT_TRUE(Gold(pic.At(35, 30))) << languages[i] << ": the coin icon, top left";
        EXPECT_TRUE(PlayGreen(pic.At(150, 690))) << languages[i] << ": the Play button";
        label[i] = LabelPixels(pic);
        EXPECT_GT(label[i], 100) << languages[i] << ": the Play label";
    }
    // "开始游戏" has many more strokes than "Play".
    EXPECT_GT(label[0], label[1] * 5 / 4) << label[0] << " vs " << label[1];
}

TEST(StartScreenScreenshot, SnakeShopInBothLanguages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    int title[2] = {0, 0};
    const char* languages[] = {"Chinese", "English"};
    for (int i = 0; i < 2; ++i) {
        testsupport::TempDir dir;
        // The 500 coins cover the first row's price of 400, which the white pixel count below
        // relies on.
        dir.File("player_data", std::string("{\"Coin\": 500, \"language\": \"") + languages[i] + "\"}");
        std::string shot = dir.path() + "/s.png";
        // The script clicks the upgrade button at 0.3 seconds and the run lasts 1.5, which leaves
        // the shop 1.2 seconds to appear before the run ends. The script file is written while the
        // arguments are built, so it exists before the game starts.
        auto r = testsupport::RunGame("--seconds 1.5 --no-debug --data-dir " + dir.path() + " --screenshot " +
                                      shot + " --script " +
                                      dir.File("s.txt", "0.3 click SkillUpGroup/BottomBtnGroup/Upgrade\n"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        testsupport::Picture pic(shot);
        ASSERT_TRUE(pic.loaded()) << "no PNG written";
        // The panel's dark face behind the rows, and the first row's price (400 of 500 coins: white).
        const unsigned char* face = pic.At(270, 640);
        // All three channels must be dark, so a start screen without the open panel is unlikely to
        // pass by its bright colours.
        EXPECT_TRUE(face[0] < 60 && face[1] < 80 && face[2] < 90) << languages[i] << ": the shop's face";
        int white = 0, yellow = 0;
        for (int y = 225; y < 265; ++y)
            for (int x = 370; x < 460; ++x) {
                const unsigned char* p = pic.At(x, y);
                white += p[0] > 220 && p[1] > 220 && p[2] > 220;
            }
        EXPECT_GT(white, 40) << languages[i] << ": the hit-point price";
        // The title in yellow.
        for (int y = 130; y < 180; ++y)
            for (int x = 170; x < 370; ++x) {
                const unsigned char* p = pic.At(x, y);
                yellow += p[0] > 200 && p[1] > 190 && p[2] < 140;
            }
        // The count is kept for the comparison after the loop, where two titles with the same text
        // and font would give equal numbers.
        title[i] = yellow;
        EXPECT_GT(yellow, 100) << languages[i] << ": the title";
    }
    EXPECT_NE(title[0], title[1]) << "the title is the same in both languages";
}

// Saves that fail (the temporary file's name taken by a folder, as a read-only data folder would
// refuse it) put a red notice under the title, in the profile's language; a run that saves shows
// none.
TEST(StartScreenScreenshot, NoticeWhileProgressIsNotSaved) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    auto red = [](const unsigned char* p) { return p[0] > 150 && p[1] < 90 && p[2] < 80; };
    struct Shot {
        const char* language;
        bool saves;
        int text = 0;
    } shots[] = {{"Chinese", false}, {"English", false}, {"English", true}};
    for (auto& s : shots) {
        SCOPED_TRACE(std::string(s.language) + (s.saves ? ", saving" : ", not saving"));
        testsupport::TempDir dir;
        dir.File("player_data", std::string("{\"isNewPlay\": false, \"language\": \"") + s.language + "\"}");
        if (!s.saves) std::filesystem::create_directory(dir.path() + "/player_data.tmp");
        const std::string shot = dir.path() + "/s.png";
        auto r = testsupport::RunGame("--seconds 1.5 --no-debug --data-dir " + dir.path() + " --screenshot " +
                                      shot);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        testsupport::Picture pic(shot);
        ASSERT_TRUE(pic.loaded()) << "no PNG written";
        // The banner's two ends, clear of the subtitle above and of the difficulty warning below.
        EXPECT_EQ(red(pic.At(40, 282)), !s.saves);
        EXPECT_EQ(red(pic.At(500, 282)), !s.saves);
        EXPECT_FALSE(red(pic.At(270, 262))) << "above the banner";
        EXPECT_FALSE(red(pic.At(40, 302))) << "below the banner";
        for (int y = 270; y < 296; ++y)
            for (int x = 40; x < 500; ++x) {
                const unsigned char* p = pic.At(x, y);
                s.text += p[0] > 220 && p[1] > 220 && p[2] > 220;
            }
    }
    EXPECT_GT(shots[0].text, 150) << "the Chinese notice";
    EXPECT_GT(shots[1].text, 150) << "the English notice";
    EXPECT_NE(shots[0].text, shots[1].text) << "the same text in both languages";
}

// Level 1 with a closed loop (a grass patch) and an early thunder strike (a scorch mark) that
// kills the folded snake, so the level is left through its death with nothing collected: the start
// screen that comes back looks as it did at startup, with no patch, no mark and no snake head (it
// stood at the origin, behind the level tile) behind it.
TEST(StartScreenScreenshot, NothingOfALeftLevelShowsThroughTheBackdrop) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    const std::filesystem::path assets = testsupport::EarlyThunderAssets(dir.path());
    ASSERT_FALSE(assets.empty()) << "level 1 carries its own thunder";
    const std::string profile = testsupport::ReturningPlayer(R"({"language": "English"})");
    const std::string fresh = dir.path() + "/fresh.png", back = dir.path() + "/back.png";
    auto r = testsupport::RunGame(
        "--seconds 1.5 --no-debug --assets-dir " + assets.string() + " --screenshot " + fresh, profile);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string script = testsupport::LoopScript("6.5 dump\n13 screenshot " + back + "\n");
    r = testsupport::RunGame("--seconds 13.2 --seed 3 --no-debug --level 1 --assets-dir " + assets.string() +
                                 " --script " + dir.File("s.txt", script) + " --dump -",
                             profile);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out.substr(0, 300);
    ASSERT_GE(j["dumps"][0]["stage"]["patches"].get<int>(), 2)
        << "a loop patch and a scorch mark were painted";
    EXPECT_EQ(j["play"]["state"], "idle");

    testsupport::Picture before(fresh), after(back);
    ASSERT_TRUE(before.loaded() && after.loaded());
    // From under the top bar to the level tile's top edge: the title, the free middle and the
    // place where the head stood; the stage art in the middle bobs on its own, so its box is left
    // out (the level's patches and marks would show all round it).
    auto bobbingArt = [](int x, int y) { return x >= 120 && x < 420 && y >= 285 && y < 470; };
    int differ = 0;
    for (int y = 90; y < 495; ++y)
        for (int x = 0; x < before.width; ++x) {
            if (bobbingArt(x, y)) continue;
            const unsigned char *a = before.At(x, y), *b = after.At(x, y);
            differ += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
        }
    EXPECT_LT(differ, 50) << "a left level shows behind the start screen";
}
