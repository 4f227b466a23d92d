// Level 1's first wave as the player sees it: germs in their tint latched onto the snake, whose
// bitten segments turn from green toward the hurt red. The first skill level's hit points are cut
// to 3 in a copy of the tables, so one bite is a third of a segment's and shows (olive).
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/EditedAssets.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"

TEST(MonsterScreenshot, GermsLatchOntoTheSnakeInTheirTint) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    const auto assets =
        testsupport::EditedAssets(dir.path(), "DataTables/snake_skill_hp.csv", "\r\n,1,30,", "\r\n,1,3,");
    ASSERT_FALSE(assets.empty()) << "the first hit-point level is no longer 30";
    // Right, down, left: the snake swings past the first germs, which chase it and bite.
    std::string script = dir.File("steer.txt", "0.5 joystick 1 0\n1.6 joystick 0 -1\n2.6 joystick -1 0\n");
    std::string shot = dir.path() + "/germs.png";
    auto r = testsupport::RunGame("--seconds 3.5 --seed 3 --level 1 --no-debug --assets-dir " +
                                      assets.string() + " --script " + script + " --screenshot " + shot,
                                  testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testsupport::Picture pic(shot);
    ASSERT_TRUE(pic.loaded());
    int yellow = 0, hurt = 0;
    for (int i = 0; i < pic.width * pic.height; ++i) {
        const unsigned char* p = pic.pixels + static_cast<std::size_t>(i) * 4;
        int r8 = p[0], g8 = p[1], b8 = p[2];
        if (r8 > 200 && g8 > 200 && b8 < 90) ++yellow;  // a one-loop germ's tint
        // A bitten segment: about as much red as green (a healthy one has far more green; the
        // germs' yellow and the fences' wood more red).
        if (r8 > 120 && r8 < 195 && g8 - r8 > -10 && g8 - r8 < 45 && b8 < 90) ++hurt;
    }
    EXPECT_GT(yellow, 1500) << "no tinted germs in view";
    EXPECT_GT(hurt, 700) << "no bitten segment in view";
}
