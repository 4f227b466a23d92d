#include <gtest/gtest.h>

#include <cmath>

#include "elements/movement/MovementRoundAndLine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/time/Time.h"
#include "support/TestContext.h"

namespace {

using MovementTrack::MovementRoundAndLine;

class MovementTest : public ::testing::Test {
protected:
    void Fence(engine::Vector3 at, engine::Vector3 size) {
        auto& go = ctx.CreateObject("Fence", at);
        go.SetTag("Fence");
        go.SetLayer(engine::LayerMask::Wall);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    TestContext ctx;
};

// The fence's near face is at x = 1, one unit ahead of a body facing along +x, and the very first
// step already turns it round.
TEST_F(MovementTest, AWanderingBodyTurnsAwayFromTheFenceAndRunsStraightBeforeArcingAgain) {
    Fence({1.5f, 0, 0}, {1, 2, 20});
    auto& go = ctx.CreateObject("body", {0, 0, 0});
    // Kept inactive while the component is added, so AngleDirection and Speed are set before it
    // becomes active.
    go.SetActive(false);
    auto& mover = go.AddComponent<MovementRoundAndLine>();
    mover.AngleDirection = 1;
    mover.Speed = 5;
    go.SetActive(true);
    go.transform().SetForward({1, 0, 0});

    mover.FixedUpdate();
    EXPECT_EQ(mover.Step(), 1);
    EXPECT_NEAR(go.transform().forward().x, -1, 1e-4f);
    const float dt = engine::Time::fixedDeltaTime();
    // Starts at 1 because the step that turned the body counts towards the straight run.
    int straight = 1;
    while (mover.Step() == 1 && straight < 1000) {
        EXPECT_NEAR(go.transform().forward().x, -1, 1e-4f);
        mover.FixedUpdate();
        ++straight;
    }
    // LineContinueTime of straight running (give or take the clock's rounding), then the step
    // that switches back to arcs without moving.
    EXPECT_NEAR(straight * dt, mover.LineContinueTime + dt, 1.5f * dt);
    // Read after the switching step, so the next change in x belongs to the arc alone.
    float x = go.transform().position().x;
    EXPECT_EQ(mover.Step(), 0);
    mover.FixedUpdate();
    EXPECT_GT(std::abs(go.transform().forward().z), 0.01f);
    EXPECT_LT(go.transform().position().x, x);
}

}  // namespace
