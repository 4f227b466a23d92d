// A session played with the devices' own input (a drag of the level strip, a mouse click on
// Play, drags that steer the snake, key presses), recorded with --record, replays through
// --script to the very same state: headless, and from a window under Xvfb (the render suite
// runs the windowed half).
#include <gtest/gtest.h>

#include "support/ProcessRunner.h"
#include "support/ReplaySession.h"

using testsupport::TempDir;

TEST(Replay, APlayedLevelRecordedHeadlessReplaysToTheSameDump) {
    TempDir dir;
    auto played = testsupport::PlayRecordedSession(dir, /*headless=*/true);
    ASSERT_TRUE(played.ok) << played.error;
    EXPECT_NE(played.recording.find("click StartGame/Play"), std::string::npos) << played.recording;
    EXPECT_NE(played.recording.find(" pointer down "), std::string::npos);  // the level strip
    EXPECT_EQ(played.firstLevel, 1);  // the strip was dragged from level 2 to 1
    EXPECT_NE(played.recording.find(" joystick "), std::string::npos);
    EXPECT_NE(played.recording.find(" release"), std::string::npos);
    EXPECT_NE(played.recording.find(" key Space"), std::string::npos);
    // The drags played the level to its end, whose coins are paid.
    EXPECT_GT(played.dump["profile"]["Coin"].get<int>(), 0) << played.dump["play"].dump();

    auto replayed = testsupport::ReplayHeadless(dir, played);
    ASSERT_TRUE(replayed.ok) << replayed.error;
    EXPECT_EQ(replayed.dump, played.dump);
}

TEST(Replay, RecordFileProblemsAreRefusedBeforeThePlay) {
    TempDir dir;
    struct Case {
        std::string file;
        std::string says;
    } cases[] = {
        {dir.path(), "is a folder, not a file"},
        {dir.path() + "/no/such/rec.txt", "does not exist"},
    };
    for (const auto& c : cases) {
        auto r = testsupport::RunGame("--headless --frames 1 --record " + c.file);
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}
