#include <gtest/gtest.h>

#include <sstream>

#include "support/ProcessRunner.h"

namespace {

// The short soak: the autopilot through the first levels of the shipped game in one process,
// retries and the menus between them included. The long one (levels 1-200 under the asan
// preset) is run on demand; see docs/autoplay.md.
TEST(AutoplaySoak, FirstLevelsRunCleanToTheSummary) {
    auto r = testsupport::RunGame("autoplay --levels 1-3 --seed 11");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream in(r.out);
    int attempts = 0;
    int lastLevel = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("level ")) continue;
        ++attempts;
        const int level = std::stoi(line.substr(6));
        // Levels come in order: a level is retried or left, never gone back to.
        EXPECT_GE(level, lastLevel) << line;
        lastLevel = level;
    }
    EXPECT_GE(attempts, 3);
    EXPECT_EQ(lastLevel, 3) << r.out;
    EXPECT_NE(r.out.find("  all: "), std::string::npos) << r.out;
    // Nothing went wrong on the way: no error line, no sanitizer report.
    EXPECT_EQ(r.err.find("loopsnake:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
}

}  // namespace
