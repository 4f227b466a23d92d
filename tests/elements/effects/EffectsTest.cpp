/*
 * Drives the visual effects on a test context's simulated clock and looks at the state they leave
 * behind: material colour, rotation, active flag and pool count. The component tests set their
 * fields while the object is inactive and then switch it on. Times are chosen just before and just
 * after a limit, so changing an effect's duration means changing the simulated times here.
 */
#include <gtest/gtest.h>

#include "core/stage/StageTestContext.h"
#include "elements/effects/ColorGradient.h"
#include "elements/effects/EatTailEffect.h"
#include "elements/effects/RotationComponent.h"
#include "elements/effects/UIEffectEntity.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

using engine::Color;
using engine::Vector3;

namespace {

TEST(ColorGradientTest, TwoColoursAlternateForever) {
    TestContext ctx;
    auto& go = ctx.CreateObject("blinker");
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    // The object stays off until Speed and ColorList are set, so the gradient does not start
    // running with unset fields.
    go.SetActive(false);
    auto& gradient = go.AddComponent<ColorGradient>();
    gradient.Speed = 5;
    gradient.ColorList = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    go.SetActive(true);
    EXPECT_EQ(renderer.material().GetColor("_MainColor").r, 1);
    std::vector<int> targets;
    for (int i = 0; i < 600; ++i) {
        ctx.Frames(1);
        // Records the target only when it changes. The start colour is entry 0, so the first
        // target is 1 and the record must read 1, 0, 1, 0 and so on.
        if (targets.empty() || targets.back() != gradient.index()) targets.push_back(gradient.index());
    }
    ASSERT_GE(targets.size(), 6u) << "it keeps going";
    for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i], i % 2 == 0 ? 1 : 0);
    Color shown = renderer.material().GetColor("_MainColor");
    // Going from red to blue, one channel loses what the other gains, so their sum stays 1
    // wherever the blend happens to stand.
    EXPECT_NEAR(shown.r + shown.b, 1, 1e-3f) << "a blend of the two";
}

TEST(RotationComponentTest, TurnsAboutItsAxisAtItsRateInEitherSense) {
    struct Case {
        RotationAxis axis;
        RotationWise wise;
        Vector3 expected;
    } cases[] = {
        {RotationAxis::Y, RotationWise::Clockwise, {0, 90, 0}},
        {RotationAxis::Y, RotationWise::CounterClockWise, {0, 270, 0}},
        {RotationAxis::X, RotationWise::Clockwise, {0, 0, 0}},  // checked through the forward below
    };
    for (const Case& c : cases) {
        // A new context for each case starts the step count at zero, which the angle below relies
        // on.
        TestContext ctx;
        auto& go = ctx.CreateObject("spinner");
        go.SetActive(false);
        auto& spin = go.AddComponent<RotationComponent>();
        spin._speed = 90;
        spin.Axis = c.axis;
        spin.rotationWise = c.wise;
        go.SetActive(true);
        ctx.Simulate(1.0);
        // Uses the fixed steps that really ran instead of a nominal second, so that one step more
        // or less does not fail the test.
        const double turned = 90.0 * ctx.time().fixedStepCount * ctx.time().fixedDeltaTime;
        if (c.axis == RotationAxis::Y) {
            float yaw = go.transform().eulerAngles().y;
            // The yaw is read as a positive angle, so a quarter turn the other way shows as 360 -
            // 90 = 270.
            float want = c.wise == RotationWise::Clockwise ? static_cast<float>(turned)
                                                           : static_cast<float>(360 - turned);
            EXPECT_NEAR(yaw, want, 0.05f);
        } else {
            // For the turn about x the axis and the forward direction are checked instead of an
            // angle: after about 90 degrees the forward's z has dropped from 1 to nearly 0.
            EXPECT_NEAR(spin.axis().x, 1, 1e-6f);
            EXPECT_LT(go.transform().forward().z, 0.1f) << "a quarter turn about x tips the forward";
        }
    }
}

TEST(EatTailEffectTest, ThePuffGoesBackToThePoolAfterThreeSeconds) {
    StageTestContext s;
    s.Start();
    ObjectPool& pool = ObjectPool::Instance();
    pool.Init();
    // Taken after Init and used as the baseline, so the test does not depend on how many puffs the
    // pool prepares.
    const std::size_t free = pool.FreeCount("effect/eat_tail");
    engine::GameObject* puff = pool.GetEatTailEffect({3, 0, 4});
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->transform().position(), (Vector3{3, 0, 4}));
    EXPECT_TRUE(puff->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(pool.FreeCount("effect/eat_tail"), free - 1);
    // 2.9 seconds is still inside the three, and the next 0.2 brings the total to 3.1.
    s.ctx.Simulate(2.9);
    EXPECT_TRUE(puff->activeSelf());
    s.ctx.Simulate(0.2);
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_EQ(pool.FreeCount("effect/eat_tail"), free);
}

TEST(UIEffectEntityTest, PlaysOnceUntilStoppedAndStopEndsItsDelay) {
    StageTestContext s;
    auto& root = s.ctx.CreateObject("ui_effect");
    auto& child = s.ctx.CreateObject("particles", {}, &root.transform());
    auto& particles = child.AddComponent<engine::ParticleSystem>();
    UIEffectEntity effect(root);
    // Constructing the entity already hides its root; Play shows it again.
    EXPECT_FALSE(root.activeSelf());
    effect.Play({1, 2, 0});
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(child.transform().position(), (Vector3{1, 2, 0}));
    EXPECT_TRUE(particles.isPlaying());
    // A Play during playback is ignored, position included, so the child must still be at the
    // first place.
    effect.Play({5, 5, 0});
    EXPECT_EQ(child.transform().position(), (Vector3{1, 2, 0})) << "nothing while playing";
    effect.StopAfter(0.5f);
    s.ctx.Simulate(0.6);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(root.activeSelf());
    effect.Play({0, 0, 0});
    effect.StopAfter(0.5f);
    // Without the cancelling, the half-second delay asked for above would run out during the 0.6
    // seconds below and hide the second playback.
    effect.Stop();
    effect.Play({0, 0, 0});
    s.ctx.Simulate(0.6);
    EXPECT_TRUE(effect.IsPlaying()) << "a stop cancels the delayed disappearance";
}

}  // namespace
