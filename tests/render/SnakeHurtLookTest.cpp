// A hurt segment throbs in the window, bigger and faster as its hit points run out, and stops once
// it is healed: a cue that needs no colour vision. The look runs only where something is drawn,
// so these need the X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "snake/SnakeArena.h"
#include "snake/SnakeLook.h"

namespace {

class SnakeHurtLook : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        arena.ctx.context().SetHeadless(false);
        std::string error;
        if (!engine::Window::Create(540, 960, &error)) GTEST_SKIP() << error;
        Snake& snake = arena.CreatedSnake();
        snake.StartMove();
        ASSERT_GE(arena.StepUntil([&] { return snake.ChainLength() == 3; }), 0);
        arena.CircleTheMiddle(6);  // clear of the fences and of itself for as long as a test runs
        arena.Steps(20);           // the bodies have grown in
    }

    /// The largest over the smallest drawn scale of `segment` over one second.
    float Swing(SnakeSegment& segment) {
        auto* r = segment.GetComponent<engine::MeshRenderer>();
        float smallest = 1e9f, largest = 0;
        for (int i = 0; i < 50; ++i) {
            arena.Steps(1);
            smallest = std::min(smallest, r->drawScale);
            largest = std::max(largest, r->drawScale);
        }
        return largest / smallest;
    }

    SnakeArena arena;
};

TEST(SnakeHurtThrob, BiggerAndFasterAsThePointsRunOut) {
    EXPECT_EQ(SnakeLook::HurtSwell(1.0f), 0.0f) << "a healthy segment does not throb";
    EXPECT_EQ(SnakeLook::HurtSwell(2.0f), 0.0f);
    EXPECT_GT(SnakeLook::HurtSwell(0.2f), SnakeLook::HurtSwell(0.8f));
    EXPECT_GT(SnakeLook::HurtBeatRate(0.2f), SnakeLook::HurtBeatRate(0.8f));
}

TEST_F(SnakeHurtLook, OnlyTheBittenSegmentsThrobUntilTheyAreHealed) {
    SnakeBody& bitten = *arena.Body(1);
    SnakeBody& healthy = *arena.Body(2);
    SnakeHead& head = arena.head();
    EXPECT_FLOAT_EQ(Swing(bitten), 1.0f);
    bitten.BeAttacked(1);
    head.BeAttacked(2);
    EXPECT_GT(Swing(bitten), 1.06f);
    EXPECT_GT(Swing(head), 1.02f);
    EXPECT_FLOAT_EQ(Swing(healthy), 1.0f);
    bitten.CircleDropMonster();
    EXPECT_FLOAT_EQ(Swing(bitten), 1.0f);
}

}  // namespace
