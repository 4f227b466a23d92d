#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "support/PhysicsTestContext.h"

using namespace engine;

namespace {

TEST(Rigidbody, ConstraintMask84KeepsHeightAndUprightnessButTurnsAboutY) {
    PhysicsTestContext t;
    t.StaticBox("Wall", {4, 1, 0.6f}, {1, 4, 4});
    GameObject& go = t.Object("Mover", {0, 1, 0});
    go.AddComponent<CapsuleCollider>().SetDirection(2);
    auto& body = go.AddComponent<Rigidbody>();
    body.SetConstraints(84);
    body.SetVelocity({6, 3, 0});  // the vertical part is dropped

    // Gravity, an upward force and torques about every axis, then an off-centre hit on a wall.
    for (int i = 0; i < 100; ++i) {
        body.AddForce({0, 40, 0});
        body.AddTorque({5, 5, 5});
        t.Simulate(0.02);
    }

    EXPECT_EQ(go.transform().position().y, 1.0f);
    EXPECT_EQ(body.velocity().y, 0.0f);
    Vector3 up = go.transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    EXPECT_GT(std::abs(body.angularVelocity().y) +
                  Quaternion::Angle(go.transform().rotation(), Quaternion::identity()),
              0.1f);
    EXPECT_LT(go.transform().position().x, 3.6f);  // stopped by the wall
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushes) {
    PhysicsTestContext t;
    GameObject& pusher = t.Object("Pusher", {-2, 0, 0});
    pusher.AddComponent<BoxCollider>();
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    Rigidbody& ball = t.DynamicSphere("Ball", {0, 0, 0}, 0.5f, false);
    ContactRecorder& log = t.Record(ball.gameObject());

    for (int i = 0; i < 50; ++i) {
        kinematic.MovePosition(pusher.transform().position() + Vector3{0.05f, 0, 0});
        t.Simulate(0.02);
    }
    EXPECT_NEAR(kinematic.position().x, 0.5f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 1.0f - 0.05f);
    EXPECT_EQ(log.Count("collision-enter"), 1);

    // Turning the body dynamic hands it to gravity-free simulation from where it stands.
    kinematic.SetIsKinematic(false);
    kinematic.SetUseGravity(false);
    t.Simulate(0.2);
    EXPECT_NEAR(pusher.transform().position().y, 0.0f, 1e-4f);
}

TEST(Rigidbody, PositionWritesTeleportAndForceModesScaleByMass) {
    PhysicsTestContext t;
    Rigidbody& a = t.DynamicSphere("A", {0, 0, 0}, 0.5f, false);
    Rigidbody& b = t.DynamicSphere("B", {0, 0, 10}, 0.5f, false);
    a.SetMass(2);
    b.SetMass(2);
    a.AddForce({4, 0, 0}, ForceMode::Impulse);         // dv = 2
    b.AddForce({4, 0, 0}, ForceMode::VelocityChange);  // dv = 4
    EXPECT_NEAR(a.velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.velocity().x, 4.0f, 1e-5f);

    a.SetPosition({0, 5, 0});
    EXPECT_EQ(a.transform().position(), Vector3(0, 5, 0));
    t.Simulate(0.5);
    EXPECT_NEAR(a.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(a.transform().position().y, 5.0f, 1e-4f);

    // Writing the transform of a dynamic body teleports it too.
    b.transform().SetPosition({0, 0, -10});
    t.Simulate(0.5);
    EXPECT_NEAR(b.position().z, -10.0f, 1e-4f);
    EXPECT_NEAR(b.position().x, 2.0f, 1e-3f);

    // A constant force over one second: v = F / m.
    Rigidbody& c = t.DynamicSphere("C", {0, 0, 20}, 0.5f, false);
    c.SetMass(4);
    for (int i = 0; i < 50; ++i) {
        c.AddForce({8, 0, 0});
        t.Simulate(0.02);
    }
    EXPECT_NEAR(c.velocity().x, 2.0f, 1e-3f);
}

// A scene with contacts, a trigger and bodies at rest: 30 balls dropped in a walled pit.
struct Pile {
    PhysicsTestContext t;
    std::vector<Rigidbody*> balls;
    Pile() {
        t.StaticBox("Floor", {0, -0.5f, 0}, {8, 1, 8});
        t.StaticBox("WallA", {4.5f, 2, 0}, {1, 5, 8});
        t.StaticBox("WallB", {-4.5f, 2, 0}, {1, 5, 8});
        t.StaticBox("Zone", {0, 1, 0}, {2, 2, 2}, 0, true);
        for (int i = 0; i < 30; ++i) {
            float x = static_cast<float>(i % 5) - 2.0f + 0.1f * static_cast<float>(i % 3);
            float z = static_cast<float>(i / 5) - 2.5f;
            balls.push_back(&t.DynamicSphere("Ball" + std::to_string(i), {x, 2.0f + 0.3f * i, z}, 0.45f));
        }
    }
};

TEST(Rigidbody, TwoRunsSteppedSideBySideAreIdentical) {
    // Each context builds its scene while it is the current one.
    auto first = std::make_unique<Pile>();
    auto second = std::make_unique<Pile>();
    for (int step = 0; step < 250; ++step) {
        first->t.ctx.Step(PhysicsTestContext::kStep);
        second->t.ctx.Step(PhysicsTestContext::kStep);
        for (std::size_t i = 0; i < first->balls.size(); ++i) {
            Vector3 p = first->balls[i]->transform().position();
            Vector3 q = second->balls[i]->transform().position();
            ASSERT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z)
                << "ball " << i << " differs at step " << step;
        }
    }
    // The scene did something worth comparing.
    EXPECT_LT(first->balls.back()->transform().position().y, 5.0f);
    second.reset();
    first.reset();
}

}  // namespace
