// A session played in a window (under Xvfb) with --seed, with the devices' input, replays
// headless from its recording to the same game state.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ReplaySession.h"

TEST(WindowReplay, ASeededWindowSessionReplaysHeadlessToTheSameState) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    auto played = testsupport::PlayRecordedSession(dir, /*headless=*/false, /*frames=*/720);
    ASSERT_TRUE(played.ok) << played.error;
    EXPECT_NE(played.recording.find("click StartGame/Play"), std::string::npos) << played.recording;
    EXPECT_NE(played.recording.find(" pointer down "), std::string::npos);  // the level strip
    EXPECT_EQ(played.firstLevel, 1);  // the strip was dragged from level 2 to 1
    EXPECT_EQ(played.dump["play"]["state"], "playing");
    auto replayed = testsupport::ReplayHeadless(dir, played);
    ASSERT_TRUE(replayed.ok) << replayed.error;
    // The log is the one part that may differ: a window's run can warn about its devices.
    played.dump.erase("log");
    replayed.dump.erase("log");
    EXPECT_EQ(replayed.dump, played.dump);
}
