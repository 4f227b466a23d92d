#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/SteeringSession.h"

namespace {

/// The numbered sessions are dealt to this many tests, which CTest runs side by side.
constexpr int kShards = 4;

/// How many numbered sessions run: 80 (levels 1 to 60, some twice), or LOOPSNAKE_GERM_SESSIONS.
int SessionCount() {
    const char* env = std::getenv("LOOPSNAKE_GERM_SESSIONS");
    return env && *env ? std::atoi(env) : 80;
}

class GermSoak : public ::testing::TestWithParam<int> {};

// Random steering, 90 s a session: no loose germ is ever past a fence. One that is roams outside
// for the rest of the level, out of reach of every loop, yet counts toward the next wave.
TEST_P(GermSoak, RandomSteeringNeverLeavesAGermOutsideTheFences) {
    int played = 0;
    int clean = 0;
    for (int i = GetParam(); i < SessionCount(); i += kShards) {
        const auto session = testsupport::SteeringSession::Numbered(i);
        const auto found = testsupport::PlaySteeringSession(session);
        ++played;
        ASSERT_TRUE(found.problem.empty()) << session.Name() << ": " << found.problem;
        if (found.outside.empty()) {
            ++clean;
            continue;
        }
        ADD_FAILURE() << session.Name() << ": seen outside " << found.outside.size() << " times, first at "
                      << found.outside.front();
    }
    std::printf("%d of %d sessions without a germ outside the fences\n", clean, played);
}

INSTANTIATE_TEST_SUITE_P(Shard, GermSoak, ::testing::Range(0, kShards));

}  // namespace
