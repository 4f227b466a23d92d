// Level 1's first wave as the player sees it: germs in their tint latched onto the snake, whose
// bitten segments turn pale.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/Picture.h"
#include "support/ProcessRunner.h"

TEST(MonsterScreenshot, GermsLatchOntoTheSnakeInTheirTint) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    // Right, down, left: the snake swings past the first germs, which chase it and bite.
    std::string script = dir.File("steer.txt", "0.5 joystick 1 0\n1.6 joystick 0 -1\n2.6 joystick -1 0\n");
    std::string shot = dir.path() + "/germs.png";
    auto r = testsupport::RunGame(
        "--seconds 3.5 --seed 3 --level 1 --no-debug --script " + script + " --screenshot " + shot,
        testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testsupport::Picture pic(shot);
    ASSERT_TRUE(pic.loaded());
    int yellow = 0, pale = 0;
    for (int i = 0; i < pic.width * pic.height; ++i) {
        const unsigned char* p = pic.pixels + static_cast<std::size_t>(i) * 4;
        int r8 = p[0], g8 = p[1], b8 = p[2];
        if (r8 > 200 && g8 > 200 && b8 < 90) ++yellow;  // a one-loop germ's tint
        if (r8 > 235 && g8 > 225 && b8 > 220) ++pale;   // a freshly bitten segment, eyes
    }
    EXPECT_GT(yellow, 1500) << "no tinted germs in view";
    EXPECT_GT(pale, 1500) << "no bitten segment in view";
}
