#include <gtest/gtest.h>

#include <vector>

#include "elements/base/StageServices.h"
#include "elements/stars/StarFallComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "support/TestContext.h"

namespace {

using MovementTrack::StarFallComponent;

class StarFallTest : public ::testing::Test {
protected:
    /// A ground box whose top is at y = 0.
    void Ground() {
        auto& go = ctx.CreateObject("Ground", {0, -0.5f, 0});
        go.SetTag("Ground");
        go.SetLayer(engine::LayerMask::GroundElement);
        go.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    }
    void Fence(engine::Vector3 at, engine::Vector3 size) {
        auto& go = ctx.CreateObject("Fence", at);
        go.SetTag("Fence");
        go.SetLayer(engine::LayerMask::Wall);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    /// A star stand-in: only the fall component, stepped by hand one fixed step at a time.
    StarFallComponent& Star(engine::Vector3 at) {
        auto& star = ctx.CreateObject("star", at).AddComponent<StarFallComponent>();
        star.snakeHeadGo = &ctx.CreateObject("head-far", {500, 0, 500});
        return star;
    }
    static void RestOn(StarFallComponent& star) {
        for (int i = 0; i < 500 && !star.IsStop(); ++i) star.FixedUpdate();
        ASSERT_TRUE(star.IsStop());
    }
    TestContext ctx;
};

TEST_F(StarFallTest, AStarBouncesLowerEachLandingAndRestsWhenSlowerThanTheReduction) {
    Ground();
    StarFallComponent& star = Star({0, 1, 0});
    star.StartFall({0, 1, 0}, {1, 0, 1});
    EXPECT_EQ(star.Range(), 0);
    std::vector<float> landings;  // landing speeds
    float driftStoppedAt = 0;
    for (int i = 0; i < 1000 && !star.IsStop(); ++i) {
        float before = star.CurrentSpeed();
        star.FixedUpdate();
        float after = star.CurrentSpeed();
        if (before < 0 && (after > 0 || star.IsStop())) {
            landings.push_back(-before);
            EXPECT_NEAR(star.transform().position().y, 0.86f, 1e-4f);
            if (!star.IsStop()) {
                EXPECT_NEAR(after, -before - star.Reduction, 1e-4f);
            }
            if (landings.size() == 1) driftStoppedAt = star.transform().position().x;
            EXPECT_FALSE(star.IsShootMove());
        }
        EXPECT_EQ(star.Range(), star.IsStop() ? star.Range() : 0.0f);
    }
    ASSERT_TRUE(star.IsStop());
    ASSERT_GE(landings.size(), 2u);
    for (std::size_t i = 0; i + 1 < landings.size(); ++i) {
        EXPECT_GT(landings[i], star.Reduction);
        EXPECT_LT(landings[i + 1], landings[i]);
    }
    EXPECT_LE(landings.back(), star.Reduction);
    EXPECT_GT(driftStoppedAt, 0);
    EXPECT_FLOAT_EQ(star.transform().position().x, driftStoppedAt);  // no drift after the first landing
}

TEST_F(StarFallTest, AStarNextToTheFenceDoesNotDriftIntoItButStillFalls) {
    Ground();
    Fence({1.0f, 1, 0}, {0.2f, 20, 10});
    StarFallComponent& star = Star({0.3f, 2, 0});
    star.StartFall({0.3f, 2, 0}, {1, 0, 0});
    for (int i = 0; i < 20; ++i) star.FixedUpdate();
    EXPECT_FLOAT_EQ(star.transform().position().x, 0.3f);
    EXPECT_NE(star.transform().position().y, 2.0f);
}

TEST_F(StarFallTest, ARestingStarIsDrawnToAHeadWithinRangeOnly) {
    Ground();
    // No stage here: the pick-up range is the seam's own.
    StageServices::Current().StartRange();
    StageServices::Current().SetRangeValue(3);
    StarFallComponent& star = Star({0, 1, 0});
    star.StartFall({0, 1, 0}, {0, 0, 1});
    RestOn(star);
    EXPECT_FLOAT_EQ(star.Range(), 3);
    engine::Vector3 rest = star.transform().position();

    auto& head = ctx.CreateObject("head", rest + engine::Vector3{4, 0, 0});
    star.snakeHeadGo = &head;
    for (int i = 0; i < 50; ++i) star.FixedUpdate();
    EXPECT_EQ(star.transform().position(), rest);

    head.transform().SetPosition(rest + engine::Vector3{2.5f, 0, 0});
    for (int i = 0; i < 10; ++i) star.FixedUpdate();
    EXPECT_FLOAT_EQ(star.Rangspeed, 5.0f);  // every tenth drawn step speeds it up
    for (int i = 0; i < 200; ++i) star.FixedUpdate();
    EXPECT_LT(engine::Vector3::Distance(star.transform().position(), head.transform().position()), 0.01f);
}

}  // namespace
