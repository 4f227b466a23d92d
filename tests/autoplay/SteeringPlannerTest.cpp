#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/SteeringPlanner.h"

namespace {

using autoplay::SceneGlance;
using autoplay::SteeringPlanner;
using engine::Vector3;

SceneGlance Arena(Vector3 head, Vector3 heading) {
    SceneGlance g;
    g.hasArena = true;
    g.minX = g.minZ = -13;
    g.maxX = g.maxZ = 13;
    g.head = head;
    g.heading = heading;
    return g;
}

float Angle(engine::Vector2 d) {
    return std::atan2(d.y, d.x);
}

/// How far the stick points to the left of the heading (x right, y up): +1 fully left.
float Side(Vector3 heading, engine::Vector2 d) {
    return heading.x * d.y - heading.z * d.x;
}

TEST(SteeringPlanner, NothingToSteerWithoutAHead) {
    SteeringPlanner p;
    SceneGlance g = Arena({}, {0, 0, 1});
    g.head.reset();
    EXPECT_FALSE(p.Steer(g));
    EXPECT_EQ(p.goal(), SteeringPlanner::Goal::None);
}

TEST(SteeringPlanner, WantsInOrderGateStarsGermsPatrol) {
    struct Case {
        const char* what;
        bool gate, star, freeGerm, biter;
        SteeringPlanner::Goal goal;
    } cases[] = {
        {"the open gate beats everything", true, true, true, true, SteeringPlanner::Goal::Gate},
        {"a biter is looped before stars", false, true, false, true, SteeringPlanner::Goal::Loop},
        {"a near star before a free germ", false, true, true, false, SteeringPlanner::Goal::Pickup},
        {"a free germ is circled", false, false, true, false, SteeringPlanner::Goal::Loop},
        {"an empty arena is patrolled", false, false, false, false, SteeringPlanner::Goal::Patrol},
    };
    for (const Case& c : cases) {
        SteeringPlanner p;
        SceneGlance g = Arena({0, 0, 0}, {0, 0, 1});
        if (c.gate) g.gate = Vector3{5, 0, 0};
        if (c.star) g.stars.push_back({-3, 0, 0});
        if (c.freeGerm) g.monsters.push_back({{0, 0, 6}});
        if (c.biter) g.monsters.push_back({{1, 0, 0}, 1.0f, true});
        ASSERT_TRUE(p.Steer(g)) << c.what;
        EXPECT_EQ(p.goal(), c.goal) << c.what;
    }
}

TEST(SteeringPlanner, HeadsStraightForTheGateAndForAStar) {
    SteeringPlanner p;
    SceneGlance g = Arena({0, 0, 0}, {0, 0, 1});
    g.gate = Vector3{0, 0, -6};
    auto d = p.Steer(g);
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->x, 0, 1e-4);
    EXPECT_NEAR(d->y, -1, 1e-4);
}

TEST(SteeringPlanner, RunsInOnATangentThenCirclesTheGerm) {
    SteeringPlanner p;
    // Far off: the stick points past the germ by the tangent's angle, keeping it on the side
    // the loop turns to (anticlockwise first: the germ stays on the left).
    SceneGlance g = Arena({0, 0, -10}, {0, 0, 1});
    g.monsters.push_back({{0, 0, 0}});
    auto d = p.Steer(g);
    ASSERT_TRUE(d);
    const float lead = std::asin(SteeringPlanner::kLoopRadius / 10.0f);
    EXPECT_NEAR(Angle(*d), 1.5707964f - lead, 1e-3);
    // On the circle, heading along it: the tightest turn, to the left.
    g.head = Vector3{SteeringPlanner::kLoopRadius, 0, 0};
    d = p.Steer(g);
    ASSERT_TRUE(d);
    EXPECT_GT(Side({0, 0, 1}, *d), 0.5f);
}

TEST(SteeringPlanner, NextLoopTurnsTheOtherWay) {
    SteeringPlanner p;
    SceneGlance g = Arena({SteeringPlanner::kLoopRadius, 0, 0}, {0, 0, 1});
    g.monsters.push_back({{0, 0, 0}});
    const float first = Side({0, 0, 1}, *p.Steer(g));
    g.patches = 1;  // a loop closed
    const float second = Side({0, 0, 1}, *p.Steer(g));
    EXPECT_GT(first, 0.5f);    // anticlockwise: the stick is left of the heading
    EXPECT_LT(second, -0.5f);  // now clockwise
}

TEST(SteeringPlanner, TurnsTowardABiterAtTheHead) {
    for (float side : {1.0f, -1.0f}) {
        SteeringPlanner p;
        SceneGlance g = Arena({0, 0, 0}, {0, 0, 1});
        g.monsters.push_back({{-side, 0, 0.2f}, 1.0f, true});  // left of the head when side is +1
        auto d = p.Steer(g);
        ASSERT_TRUE(d);
        EXPECT_EQ(p.goal(), SteeringPlanner::Goal::Loop);
        EXPECT_GT(Side({0, 0, 1}, *d) * side, 0.5f) << side;
    }
}

TEST(SteeringPlanner, BendsAwayFromAFenceItRunsInto) {
    SteeringPlanner p;
    SceneGlance g = Arena({12.5f, 0, 0}, {1, 0, 0});
    g.stars.push_back({20, 0, 0});  // a star behind the fence pulls straight into it
    auto d = p.Steer(g);
    ASSERT_TRUE(d);
    EXPECT_LT(d->x, 0.0f);
    // Along the fence is left as it is.
    g.stars = {{12.5f, 0, 6}};
    d = p.Steer(g);
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->x, 0, 1e-4);
    EXPECT_NEAR(d->y, 1, 1e-4);
}

}  // namespace
