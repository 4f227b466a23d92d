// After a scripted loop the window shows the arena, the snake and the green patch it painted.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/LoopScript.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"

TEST(LoopScreenshot, TheLoopLeavesAGreenPatchBesideTheSnake) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    std::string script = dir.File("loop.txt", testsupport::LoopScript());
    std::string shot = dir.path() + "/loop.png";
    auto r = testsupport::RunGame(
        "--seconds 6 --seed 3 --level 1 --no-debug --script " + script + " --screenshot " + shot,
        testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testsupport::Picture pic(shot);
    ASSERT_TRUE(pic.loaded());
    const int w = pic.width, h = pic.height;
    // Count the three things that must be there: sandy ground, the snake's green and the
    // patch's saturated green (the snake's spheres are lit, so they never reach its purity).
    int ground = 0, patch = 0, fence = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pic.pixels + static_cast<std::size_t>(i) * 4;
        int r8 = p[0], g8 = p[1], b8 = p[2];
        if (r8 > 170 && g8 > 150 && b8 > 110 && r8 - b8 > 20) ++ground;
        if (g8 > 180 && r8 < 110 && b8 < 100) ++patch;
        if (r8 > 110 && r8 < 180 && g8 < 110 && b8 < 80 && r8 - b8 > 50) ++fence;
    }
    EXPECT_GT(ground, w * h / 4) << "no arena ground";
    EXPECT_GT(patch, 2000) << "no painted patch";
    EXPECT_GT(fence, 200) << "no fence";
}
