#include <gtest/gtest.h>

#include "support/SteeringSession.h"

namespace {

// Three random-steering sessions (the soak plays 80) that once let germs through a fence early:
// biters stacked at one point on a segment by the fence, pushed apart through it when a loop let
// them go.
TEST(GermSessions, RandomSteeringByTheFencesKeepsEveryGermInside) {
    for (int index : {37, 107, 194}) {
        const auto session = testsupport::SteeringSession::Numbered(index, 25);
        const auto found = testsupport::PlaySteeringSession(session);
        ASSERT_TRUE(found.problem.empty()) << session.Name() << ": " << found.problem;
        EXPECT_TRUE(found.outside.empty()) << session.Name() << ": seen outside " << found.outside.size()
                                           << " times, first at " << found.outside.front();
    }
}

}  // namespace
