#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/LayerMask.h"
#include "support/Checked.h"
#include "support/PhysicsTestContext.h"

using namespace engine;

namespace {

TEST(PhysicsContacts, SphereComesToRestOnBoxWithNormalsFacingEachReceiver) {
    PhysicsTestContext t;
    BoxCollider& ground = t.StaticBox("Ground", {0, 0, 0}, {10, 1, 10});
    Rigidbody& ball = t.DynamicSphere("Ball", {0.3f, 3, -0.2f});
    ContactRecorder& ballLog = t.Record(ball.gameObject());
    ContactRecorder& groundLog = t.Record(ground.gameObject());

    t.Simulate(3.0);

    // The ground's top face is at 0.5 and the ball's radius is 0.5, so its centre rests at 1.0.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(ball.transform().position().x, 0.3f, 1e-3f);
    EXPECT_LT(ball.velocity().magnitude(), 0.05f);
    EXPECT_EQ(ballLog.Count("collision-enter"), 1);
    EXPECT_EQ(groundLog.Count("collision-enter"), 1);
    // One enter and no exit over the whole run means that the contact holds without flickering
    // while the ball settles.
    EXPECT_EQ(ballLog.Count("collision-exit"), 0);
    EXPECT_GT(ballLog.Count("collision-stay"), 50);

    // Each side sees the normal pointing from the other collider toward itself.
    const auto* onBall = ballLog.First("collision-enter");
    const auto* onGround = groundLog.First("collision-enter");
    // Stops here if either side got no event, since the pointers are dereferenced below.
    ASSERT_TRUE(onBall && onGround);
    EXPECT_EQ(onBall->other, "Ground");
    EXPECT_EQ(onGround->other, "Ball");
    ASSERT_FALSE(onBall->contacts.empty());
    ASSERT_FALSE(onGround->contacts.empty());
    EXPECT_NEAR(onBall->contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onGround->contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onBall->contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_EQ(&onBall->contacts[0].thisCollider->gameObject(), &ball.gameObject());
}

TEST(PhysicsContacts, SideNormalOfAWallPointsAwayFromIt) {
    PhysicsTestContext t;
    t.StaticBox("Wall", {5, 0, 0}, {1, 4, 4});
    Rigidbody& ball = t.DynamicSphere("Ball", {0, 0, 0}, 0.5f, false);
    ContactRecorder& log = t.Record(ball.gameObject());
    // Gravity is off, so the ball flies straight along x. The wall's near face is at 4.5, which
    // the ball's surface reaches after 4 units, or 0.8 of the 1.5 seconds.
    ball.SetVelocity({5, 0, 0});

    t.Simulate(1.5);

    const auto* hit = log.First("collision-enter");
    ASSERT_TRUE(hit);
    ASSERT_FALSE(hit->contacts.empty());
    EXPECT_NEAR(hit->contacts[0].normal.x, -1.0f, 1e-3f);
    // The centre can get no farther than 4.5 - 0.5 = 4.0; the extra 0.01 allows for slight
    // penetration.
    EXPECT_LT(ball.transform().position().x, 4.01f);
}

TEST(PhysicsContacts, TriggerEntersOnceStaysAndExitsOnceOnBothSides) {
    PhysicsTestContext t;
    BoxCollider& zone = t.StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    Rigidbody& ball = t.DynamicSphere("Ball", {-4, 0, 0}, 0.5f, false);
    ContactRecorder& zoneLog = t.Record(zone.gameObject());
    ContactRecorder& ballLog = t.Record(ball.gameObject());
    ball.SetVelocity({4, 0, 0});

    t.Simulate(2.5);

    for (ContactRecorder* log : {&zoneLog, &ballLog}) {
        EXPECT_EQ(log->Count("trigger-enter"), 1);
        EXPECT_EQ(log->Count("trigger-exit"), 1);
        EXPECT_GT(log->Count("trigger-stay"), 5);
        EXPECT_EQ(log->Count("collision-enter"), 0);
    }
    EXPECT_EQ(zoneLog.First("trigger-enter")->other, "Ball");
    // The trigger does not stop the ball.
    EXPECT_NEAR(ball.transform().position().x, 6.0f, 0.05f);
    // Enter comes before every stay, exit after.
    EXPECT_EQ(testsupport::First(zoneLog.log, "zone contacts").what, "trigger-enter");
    EXPECT_EQ(testsupport::Last(zoneLog.log, "zone contacts").what, "trigger-exit");
}

// Moves a collider into a static trigger by its transform, once without a Rigidbody and once with
// a kinematic one. Only the pair that includes a body produces an enter event.
TEST(PhysicsContacts, TriggersNeedABodyOnOneSide) {
    struct Case {
        const char* name;
        bool bodyOnMover;
        bool kinematic;
        int expectedEnters;
    };
    for (const Case& c : {Case{"static collider moved into a static trigger", false, false, 0},
                          Case{"kinematic body moved into a static trigger", true, true, 1}}) {
        SCOPED_TRACE(c.name);
        PhysicsTestContext t;
        BoxCollider& zone = t.StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        ContactRecorder& log = t.Record(zone.gameObject());
        GameObject& mover = t.Object("Mover", {-5, 0, 0});
        mover.AddComponent<SphereCollider>();
        if (c.bodyOnMover) mover.AddComponent<Rigidbody>().SetIsKinematic(c.kinematic);
        // Simulates once with the mover outside the zone, so the later enter can only come from
        // the move.
        t.Simulate(0.1);
        mover.transform().SetPosition({0, 0, 0});  // the transform moves the collider
        t.Simulate(0.1);
        EXPECT_EQ(log.Count("trigger-enter"), c.expectedEnters);
    }
}

TEST(PhysicsContacts, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    PhysicsTestContext t;
    t.StaticBox("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& root = t.Object("Root", {0, 3, 0});
    root.AddComponent<Rigidbody>();
    GameObject& child = t.scene().CreateGameObject("Child", &root.transform());
    // The sphere sits one unit below the body's object, so the two recorders are on different
    // objects and the contact has to be reported to both.
    child.transform().SetLocalPosition({0, -1, 0});
    child.AddComponent<SphereCollider>();
    ContactRecorder& rootLog = t.Record(root);
    ContactRecorder& childLog = t.Record(child);

    t.Simulate(2.0);

    EXPECT_EQ(child.GetComponent<SphereCollider>()->attachedRigidbody(), root.GetComponent<Rigidbody>());
    EXPECT_EQ(rootLog.Count("collision-enter"), 1);
    EXPECT_EQ(childLog.Count("collision-enter"), 1);
    // The child's sphere rests on the ground, so the root hangs one unit above it.
    EXPECT_NEAR(root.transform().position().y, 2.0f, 0.03f);
}

TEST(PhysicsContacts, DisablingAColliderEndsItsContactsWithAnExit) {
    PhysicsTestContext t;
    BoxCollider& zone = t.StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    Rigidbody& ball = t.DynamicSphere("Ball", {0, 0, 0}, 0.5f, false);
    ContactRecorder& zoneLog = t.Record(zone.gameObject());
    t.Simulate(0.1);
    ASSERT_EQ(zoneLog.Count("trigger-enter"), 1);

    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    t.Simulate(0.1);
    EXPECT_EQ(zoneLog.Count("trigger-exit"), 1);
    // Taken while the ball is disabled, as a lower bound for the stay count at the end.
    int stays = zoneLog.Count("trigger-stay");

    ball.GetComponent<SphereCollider>()->SetEnabled(true);
    t.Simulate(0.1);
    // Enabling the collider again inside the zone counts as a new contact, so there is a second
    // enter although the ball never moved.
    EXPECT_EQ(zoneLog.Count("trigger-enter"), 2);

    // A destroyed side is not reported (there is nothing left to name it by), and nothing crashes.
    t.scene().DestroyImmediate(&ball.gameObject());
    t.Simulate(0.1);
    // Still the single exit from the disabling above: the second enter gets no matching exit, so
    // code that pairs the two events must cope with a destroyed object.
    EXPECT_EQ(zoneLog.Count("trigger-exit"), 1);
    EXPECT_GE(zoneLog.Count("trigger-stay"), stays);
}

TEST(PhysicsContacts, IgnoredLayersPassThroughEachOther) {
    PhysicsTestContext t;
    Physics::IgnoreLayerCollision(LayerMask::Snake, LayerMask::Floor);
    t.StaticBox("Floor", {0, 0, 0}, {10, 1, 10}, LayerMask::Floor);
    Rigidbody& ball = t.DynamicSphere("Ball", {0, 3, 0});
    ball.gameObject().SetLayer(LayerMask::Snake);
    t.Simulate(1.5);
    EXPECT_LT(ball.transform().position().y, 0.0f);

    // Re-allowing the pair works for bodies that start overlapping again.
    Physics::IgnoreLayerCollision(LayerMask::Snake, LayerMask::Floor, false);
    ball.SetPosition({0, 3, 0});
    ball.SetVelocity({0, 0, 0});
    t.Simulate(2.0);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);

    // A body resting on the floor that changes to an ignored layer (its transform unchanged)
    // falls through from the next step.
    ball.gameObject().SetLayer(LayerMask::Default);
    Physics::IgnoreLayerCollision(LayerMask::Snake, LayerMask::Floor);
    t.Simulate(0.5);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    ball.gameObject().SetLayer(LayerMask::Snake);
    t.Simulate(1.0);
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

}  // namespace

namespace {

TEST(PhysicsContacts, BodyWithSeveralCollidersAttributesEachContactToItsCollider) {
    // A body with a solid sphere on each side and a trigger sphere in front, moving along +x
    // toward a wall; only the front (right) sphere and the trigger reach it.
    PhysicsTestContext t;
    t.StaticBox("Wall", {3, 0, 0}, {1, 4, 4});
    GameObject& root = t.Object("Root", {0, 0, 0});
    auto& body = root.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // Without this, the hit on the front sphere could turn the body and spoil the exact normal and
    // resting position.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto& back = root.AddComponent<SphereCollider>();
    back.SetCenter({-1, 0, 0});
    GameObject& front = t.scene().CreateGameObject("Front", &root.transform());
    front.transform().SetLocalPosition({1, 0, 0});
    auto& frontSphere = front.AddComponent<SphereCollider>();
    GameObject& sensor = t.scene().CreateGameObject("Sensor", &root.transform());
    // The sensor reaches 0.2 farther than the front sphere, so it touches the wall first, but as a
    // trigger it does not stop the body.
    sensor.transform().SetLocalPosition({1.2f, 0, 0});
    auto& trigger = sensor.AddComponent<SphereCollider>();
    trigger.SetIsTrigger(true);
    ContactRecorder& rootLog = t.Record(root);
    body.SetVelocity({3, 0, 0});

    t.Simulate(1.5);

    const auto* hit = rootLog.First("collision-enter");
    ASSERT_TRUE(hit);
    ASSERT_FALSE(hit->contacts.empty());
    // The recorder is on the root, yet the contact names the child's collider that really touched,
    // not the root's own back sphere.
    EXPECT_EQ(hit->contacts[0].thisCollider, &frontSphere);
    EXPECT_NEAR(hit->contacts[0].normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(rootLog.Count("trigger-enter"), 1);             // the sensor follows the body
    // The wall face is at 2.5 and the front sphere reaches 1 + 0.5 = 1.5 ahead of the root, so the
    // root stops at 1.0.
    EXPECT_NEAR(root.transform().position().x, 1.0f, 0.02f);  // front sphere against the wall face
    // The body's own colliders never touch each other.
    EXPECT_EQ(rootLog.Count("collision-enter"), 1);
}

}  // namespace

namespace {

TEST(PhysicsContacts, ReparentingAColliderUnderABodyMakesItMoveWithThatBody) {
    PhysicsTestContext t;
    t.StaticBox("Ground", {0, 0, 0}, {20, 1, 20});
    BoxCollider& crate = t.StaticBox("Crate", {5, 3, 0}, {1, 1, 1});
    Rigidbody& ball = t.DynamicSphere("Ball", {0, 3, 0});
    // Lets the crate exist as a static collider first, so that the change of parent has to move an
    // already simulated collider over to the ball's body.
    t.Simulate(0.1);
    EXPECT_EQ(crate.attachedRigidbody(), nullptr);
    crate.transform().SetParent(&ball.transform());
    t.Simulate(2.0);
    EXPECT_EQ(crate.attachedRigidbody(), &ball);
    // On the ground the crate's centre would be at 0.5 + 0.5 = 1.0; had it stayed static, it would
    // still be at 3.
    EXPECT_LT(crate.transform().position().y, 1.2f);  // fell with the ball
}

}  // namespace

namespace {

/// Destroys whatever enters its trigger, at once.
class Shredder : public Component {
public:
    int shredded = 0;
    // Destroys the other object while contact events are still being delivered, so the events that
    // remain may refer to a dead object. The count is raised first and does not depend on the
    // destroyed collider.
    void OnTriggerEnter(Collider& other) override {
        ++shredded;
        other.gameObject().scene().DestroyImmediate(&other.gameObject());
    }
};

TEST(PhysicsContacts, HandlersMayDestroyTheOtherSideDuringDelivery) {
    PhysicsTestContext t;
    BoxCollider& zone = t.StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto& shredder = zone.gameObject().AddComponent<Shredder>();
    ContactRecorder& zoneLog = t.Record(zone.gameObject());  // after the shredder: sees nothing of the dead
    t.DynamicSphere("A", {0, 0, 0}, 0.5f, false);
    t.DynamicSphere("B", {1, 0, 0}, 0.5f, false);

    t.Simulate(0.1);

    // Both balls start inside the zone, so two enters are due together; destroying the first ball
    // must not lose the event for the second.
    EXPECT_EQ(shredder.shredded, 2);
    EXPECT_EQ(zoneLog.Count("trigger-enter"), 0);
    EXPECT_EQ(t.scene().Find("A"), nullptr);
    EXPECT_EQ(t.scene().Find("B"), nullptr);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3).size(), 1u);  // only the zone is left
}

}  // namespace
