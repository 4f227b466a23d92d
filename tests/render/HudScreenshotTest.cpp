// The in-game HUD in a window under the X server, in both languages: the pause button under
// the coin bar during play, and the pause dialog with its labels in the profile's language.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/Picture.h"
#include "support/ProcessRunner.h"

namespace {

bool PauseBlue(const unsigned char* p) {
    return p[0] < 80 && p[1] < 90 && p[2] > 70 && p[2] < 130;
}

bool ResumeGreen(const unsigned char* p) {
    return p[1] > 140 && p[0] < 120 && p[2] < 120;
}

/// White label pixels inside the Resume button.
int LabelPixels(const testsupport::Picture& pic) {
    int n = 0;
    for (int y = 440; y < 480; ++y)
        for (int x = 150; x < 390; ++x) {
            const unsigned char* p = pic.At(x, y);
            n += p[0] > 220 && p[1] > 220 && p[2] > 220;
        }
    return n;
}

}  // namespace

TEST(HudScreenshot, PauseButtonAndDialogInBothLanguages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    int label[2] = {0, 0};
    const char* languages[] = {"Chinese", "English"};
    for (int i = 0; i < 2; ++i) {
        testsupport::TempDir dir;
        dir.File("player_data",
                 std::string("{\"isNewPlay\": false, \"language\": \"") + languages[i] + "\"}");
        const std::string play = dir.path() + "/play.png", paused = dir.path() + "/paused.png";
        auto r = testsupport::RunGame("--level 1 --seconds 2 --no-debug --data-dir " + dir.path() +
                                      " --screenshot " + play);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        testsupport::Picture pic(play);
        ASSERT_TRUE(pic.loaded()) << "no PNG written";
        EXPECT_TRUE(PauseBlue(pic.At(25, 178))) << languages[i] << ": the pause button";

        r = testsupport::RunGame("--level 1 --seconds 2 --no-debug --data-dir " + dir.path() +
                                 " --screenshot " + paused + " --script " +
                                 dir.File("s.txt", "1.8 click PlayGame/GmaePausBtn\n"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        testsupport::Picture dialog(paused);
        ASSERT_TRUE(dialog.loaded()) << "no PNG written";
        EXPECT_TRUE(ResumeGreen(dialog.At(150, 460))) << languages[i] << ": the Resume button";
        label[i] = LabelPixels(dialog);
        EXPECT_GT(label[i], 80) << languages[i] << ": the Resume label";
    }
    // "继续游戏" has many more strokes than "Resume".
    EXPECT_GT(label[0], label[1] * 5 / 4) << label[0] << " vs " << label[1];
}

// The corner map at the top right, under the prop icons: the arena's sand inside its fence
// frame, and the head's green dot on it.
TEST(HudScreenshot, CornerMapShowsTheArenaAndTheHead) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    dir.File("player_data", "{\"isNewPlay\": false, \"language\": \"English\"}");
    const std::string shot = dir.path() + "/map.png";
    auto r = testsupport::RunGame("--level 1 --seconds 2 --no-debug --data-dir " + dir.path() +
                                  " --screenshot " + shot);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testsupport::Picture pic(shot);
    ASSERT_TRUE(pic.loaded()) << "no PNG written";
    int frame = 0, sand = 0, head = 0;
    for (int y = 200; y < 390; ++y)
        for (int x = 360; x < 540; ++x) {
            const unsigned char* p = pic.At(x, y);
            const int r8 = p[0], g8 = p[1], b8 = p[2];
            frame += r8 < 90 && g8 < 90 && b8 < 90 && b8 >= r8;  // the dark panel
            sand += r8 > 180 && r8 < 215 && g8 > 165 && g8 < 190 && b8 > 105 && b8 < 140 &&
                    r8 - b8 > 60;  // darker than the arena's
            const bool onArena = x >= 383 && x <= 517 && y >= 228 && y <= 362;
            head += onArena && r8 < 170 && g8 > 180 && b8 < 120;  // the head's green dot
        }
    EXPECT_GT(frame, 1000) << "the map's panel";
    EXPECT_GT(sand, 12000) << "the arena's square";
    EXPECT_GT(head, 60) << "the head's dot";
}
