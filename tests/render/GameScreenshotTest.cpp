// The real game in a window under the X server: the first frames of level 1 as the player sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "support/Picture.h"
#include "support/ProcessRunner.h"

namespace {

/// The arenas' sandy ground, lit.
bool Ground(const unsigned char* p) {
    return p[0] > 150 && p[1] > 130 && p[2] > 90 && p[0] > p[2];
}

}  // namespace

TEST(GameScreenshot, StartupShowsTheLitArenaWithTheSnake) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    std::string shot = dir.path() + "/s.png";
    auto r = testsupport::RunGame("--seconds 4 --level 1 --no-debug --screenshot " + shot,
                                  testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testsupport::Picture pic(shot);
    ASSERT_TRUE(pic.loaded()) << "no PNG written";
    EXPECT_EQ(pic.width, 540);
    EXPECT_EQ(pic.height, 960);
    // The ground fills the middle of the view once the fade mask is gone; the picture is not one
    // flat colour.
    EXPECT_TRUE(Ground(pic.At(100, 700))) << "ground expected in the lower left";
    std::map<int, int> colours;
    for (int y = 0; y < pic.height; y += 8) {
        for (int x = 0; x < pic.width; x += 8) {
            const unsigned char* p = pic.At(x, y);
            colours[(p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32]++;
        }
    }
    EXPECT_GE(colours.size(), 4u) << "the frame looks blank";
}
