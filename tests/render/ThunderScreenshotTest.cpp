// The thunder warning as the player sees it: a red ring around the snake's head before the strike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EarlyThunderAssets.h"
#include "support/Picture.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace fs = std::filesystem;

TEST(ThunderScreenshot, TheWarningRingSurroundsTheHeadBeforeTheStrike) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    const fs::path assets = testsupport::EarlyThunderAssets(dir.path());
    ASSERT_FALSE(assets.empty()) << "level 1 carries its own thunder";

    std::string shot = dir.path() + "/warning.png";
    auto r = testsupport::RunGame("--seconds 3.8 --seed 3 --no-debug --level 1 --assets-dir " +
                                      assets.string() + " --screenshot " + shot,
                                  testsupport::kTutorialDone);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    testsupport::Picture pic(shot);
    ASSERT_TRUE(pic.loaded());
    int red = 0;
    long sumX = 0, sumY = 0;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const unsigned char* p = pic.pixels + (static_cast<std::size_t>(y) * pic.width + x) * 4;
            if (p[0] > 220 && p[1] < 90 && p[2] < 80) {
                ++red;
                sumX += x;
                sumY += y;
            }
        }
    }
    ASSERT_GT(red, 1500) << "no warning ring in view";
    // The camera follows the head, so the ring (centred on where the head was) sits near the middle.
    EXPECT_NEAR(static_cast<double>(sumX) / red, pic.width / 2.0, pic.width / 4.0);
    EXPECT_NEAR(static_cast<double>(sumY) / red, pic.height / 2.0, pic.height / 4.0);
}
