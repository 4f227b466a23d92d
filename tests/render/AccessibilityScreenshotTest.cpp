// What the accessibility settings look like in a window: the keyboard focus frame on the start
// screen, a germ in the colour-blind palette, and the snake shop with 150 % text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/EditedAssets.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "tables/ModelManager.h"
#include "tables/snake_skill_apModel.h"

namespace {

int Count(const testsupport::Picture& pic, const std::function<bool(int, int, int)>& match, int x0 = 0,
          int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = pic.width;
    if (y1 < 0) y1 = pic.height;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = pic.At(x, y);
            n += match(p[0], p[1], p[2]) ? 1 : 0;
        }
    return n;
}

bool White(int r, int g, int b) {
    return r > 235 && g > 235 && b > 235;
}

// The shipped attack of the first attack level (a new player's), read as the game reads it.
int FirstAttack() {
    Tables::ModelManager tables;
    tables.SetAssetsDir(TestContext::AssetsDir());
    if (tables.LoadCsvData("snake_skill_ap")) return 0;
    const auto* row = tables.getModel<Tables::snake_skill_apModel>("snake_skill_ap", 1);
    return row ? row->ap_value : 0;
}

// A wave table's text with every first-wave monster's hit points ("enemyBlood") set to `hp`.
std::string WithWaveOneHp(const std::string& csv, int hp) {
    std::string out;
    std::size_t start = 0;
    while (start < csv.size()) {
        std::size_t end = csv.find('\n', start);
        end = end == std::string::npos ? csv.size() : end + 1;
        std::string line = csv.substr(start, end - start);
        start = end;
        std::vector<std::string> cells;
        for (std::size_t at = 0, comma; at <= line.size(); at = comma + 1) {
            comma = std::min(line.find(',', at), line.size());
            cells.push_back(line.substr(at, comma - at));
        }
        // ",index,type,size,enemyBlood,enemyAttack,enemyWave\r\n"
        if (cells.size() == 7 && cells[0].empty() && cells[6].rfind("1\r", 0) == 0 && cells[6].size() <= 3) {
            cells[4] = std::to_string(hp);
            line.clear();
            for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
        }
        out += line;
    }
    return out;
}

}  // namespace

// The Play button (x 120..420, y 642..738 at 540 × 960) gets a white frame 4 px outside once a
// key is pressed; without a key the start screen is drawn as designed.
TEST(AccessibilityScreenshot, FocusFrameAroundPlayAfterAKey) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    int frame[2] = {0, 0};
    for (int keys = 0; keys < 2; ++keys) {
        testsupport::TempDir dir;
        std::string shot = dir.path() + "/s.png";
        // Down to the settings button and back up: the focus is on Play again, now shown.
        std::string script = dir.File("k.txt", keys ? "0.5 key down\n0.7 key up\n" : "");
        auto r = testsupport::RunGame("--seconds 1.5 --no-debug --data-dir " + dir.path() + " --script " +
                                      script + " --screenshot " + shot);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        testsupport::Picture pic(shot);
        ASSERT_TRUE(pic.loaded());
        // The left and right sides of the frame, beside the button's middle.
        frame[keys] = Count(pic, White, 110, 660, 120, 720) + Count(pic, White, 420, 660, 430, 720);
    }
    EXPECT_LT(frame[0], 20) << "no frame before a key";
    EXPECT_GT(frame[1], 200) << "the frame after a key";
}

// Level 32 opens with germs on bare ground beside the snake. Given twice the first attack level's
// damage in hit points (in a copy of the tables), its first wave takes two more loops: pure green
// in the standard palette, the lighter yellow-green step (#7AD151) of the colour-blind palette
// with the setting on.
TEST(AccessibilityScreenshot, GermInTheColourBlindPalette) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    const int twoLoops = 2 * FirstAttack();
    ASSERT_GT(twoLoops, 0) << "no \"snake_skill_ap\" row for level 1";
    int pure[2] = {0, 0}, safe[2] = {0, 0};
    for (int on = 0; on < 2; ++on) {
        testsupport::TempDir dir;
        const auto assets =
            testsupport::EditedAssets(dir.path(), "DataTables/Level_32.csv",
                                      [&](std::string csv) { return WithWaveOneHp(csv, twoLoops); });
        dir.File("player_data", testsupport::kTutorialDone);
        if (on) dir.File("settings.json", R"({"colorBlindPalette": true})");
        std::string script =
            dir.File("steer.txt", "0.5 joystick 1 0\n1.6 joystick 0 -1\n2.6 joystick -1 0\n");
        std::string shot = dir.path() + "/g.png";
        auto r = testsupport::RunGame("--seconds 3.5 --seed 3 --level 32 --no-debug --data-dir " +
                                      dir.path() + " --assets-dir " + assets.string() + " --script " +
                                      script + " --screenshot " + shot);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        testsupport::Picture pic(shot);
        ASSERT_TRUE(pic.loaded());
        pure[on] = Count(pic, [](int r8, int g8, int b8) { return g8 > 200 && r8 < 60 && b8 < 60; });
        // Lit #7AD151; the snake's own green has far less blue, so it is not counted.
        safe[on] = Count(pic, [](int r8, int g8, int b8) {
            return r8 >= 110 && r8 <= 180 && g8 >= 190 && b8 >= 70 && b8 <= 120;
        });
    }
    EXPECT_GT(pure[0], 1500) << "standard: pure green germs";
    // A bitten head on its way from green to red passes through these values too.
    EXPECT_GT(safe[1], safe[0] + 1500) << "standard: " << safe[0];
    EXPECT_EQ(pure[1], 0) << "colour-blind: no pure green left";
    EXPECT_GT(safe[1], 1500) << "colour-blind: the yellow-green step";
}

// The snake shop at 150 % in both languages: its title and row labels are drawn larger than at
// 100 % and stay on the shop's face (x 60..480, from y 128 down).
TEST(AccessibilityScreenshot, SnakeShopAtTheLargestTextSize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    const char* languages[] = {"Chinese", "English"};
    auto yellow = [](int r, int g, int b) { return r > 200 && g > 180 && b < 140; };
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        int title[2] = {0, 0}, labels[2] = {0, 0};
        for (int big = 0; big < 2; ++big) {
            testsupport::TempDir dir;
            dir.File("player_data", std::string(R"({"Coin": 500, "language": ")") + language + "\"}");
            dir.File("settings.json", big ? R"({"textScale": 150})" : R"({"textScale": 100})");
            std::string shot = dir.path() + "/s.png";
            auto r = testsupport::RunGame(
                "--seconds 1.5 --no-debug --data-dir " + dir.path() + " --screenshot " + shot + " --script " +
                dir.File("s.txt", "0.3 click SkillUpGroup/BottomBtnGroup/Upgrade\n"));
            ASSERT_EQ(r.exitCode, 0) << r.err;
            testsupport::Picture pic(shot);
            ASSERT_TRUE(pic.loaded());
            title[big] = Count(pic, yellow, 60, 120, 480, 195);
            EXPECT_EQ(Count(pic, yellow, 0, 120, 60, 195) + Count(pic, yellow, 480, 120, 540, 195), 0)
                << "title beside the face";
            // The four rows' names, white, left of the prices.
            labels[big] = Count(pic, White, 70, 205, 300, 560);
            EXPECT_EQ(Count(pic, White, 0, 205, 62, 560), 0) << "labels left of the face";
        }
        EXPECT_GT(title[1], title[0] * 5 / 4) << title[0] << " vs " << title[1];
        EXPECT_GT(labels[1], labels[0] * 5 / 4) << labels[0] << " vs " << labels[1];
    }
}
