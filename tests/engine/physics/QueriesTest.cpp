#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"
#include "support/PhysicsTestContext.h"

using namespace engine;

namespace {

// Along +x from the origin: a floor-layer box at 3, a trigger at 5, a wall-layer box at 8.
struct QueryScene : PhysicsTestContext {
    // The boxes are one unit wide, so their near faces are at x = 2.5, 4.5 and 7.5. They are
    // created in the order of their distance from the origin, and the overlap test relies on that
    // creation order.
    BoxCollider& floor = StaticBox("FloorBox", {3, 0, 0}, {1, 1, 1}, LayerMask::Floor);
    BoxCollider& trigger = StaticBox("Trigger", {5, 0, 0}, {1, 1, 1}, LayerMask::Default, true);
    BoxCollider& wall = StaticBox("WallBox", {8, 0, 0}, {1, 1, 1}, LayerMask::Wall);
};

TEST(PhysicsQueries, RaycastsHonourLayerMasksTriggersAndDistance) {
    QueryScene s;
    // A mask holds one bit for each layer, so the layer number has to be shifted before use.
    const std::uint32_t wallOnly = 1u << LayerMask::Wall;
    struct Case {
        const char* name;
        std::uint32_t mask;
        float maxDistance;
        QueryTriggerInteraction triggers;
        const Collider* expected;  // null: no hit
        float distance;
    };
    // The expected distances are those of the near faces. The short ray of 7.0 ends half a unit
    // before the wall's face at 7.5.
    const Case cases[] = {
        {"everything: the nearest box", Physics::AllLayers, 100, QueryTriggerInteraction::UseGlobal, &s.floor,
         2.5f},
        {"wall layer only", wallOnly, 100, QueryTriggerInteraction::UseGlobal, &s.wall, 7.5f},
        {"too short for the wall", wallOnly, 7.0f, QueryTriggerInteraction::UseGlobal, nullptr, 0},
        {"default layer hits the trigger", 1u << LayerMask::Default, 100, QueryTriggerInteraction::UseGlobal,
         &s.trigger, 4.5f},
        {"default layer, triggers ignored", 1u << LayerMask::Default, 100, QueryTriggerInteraction::Ignore,
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool any = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(any, c.expected != nullptr);
        // After a miss there is no hit data to compare.
        if (!any) continue;
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_EQ(hit.transform, &c.expected->transform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along x, so the x of the hit point equals the
        // distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    }

    auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, &s.floor);
    EXPECT_EQ(all[1].collider, &s.trigger);
    EXPECT_EQ(all[2].collider, &s.wall);

    // A reusable buffer gets the nearest hits that fit.
    std::array<RaycastHit, 2> buffer{};
    // Three colliders lie on the ray but the buffer holds two, so the return value is the number
    // written, not the number met.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, buffer, 100, Physics::AllLayers), 2);
    EXPECT_EQ(buffer[0].collider, &s.floor);
    EXPECT_EQ(buffer[1].collider, &s.trigger);

    // This changes what a query without a trigger argument does, so it comes after the checks that
    // count the trigger. The floor and the wall remain.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::AllLayers).size(), 2u);
}

TEST(PhysicsQueries, OverlapSphereFillsABufferInCreationOrder) {
    QueryScene s;
    std::array<Collider*, 2> buffer{};
    // The floor box ends at 3.5 and the trigger begins at 4.5, each 0.5 from the centre, so a
    // radius of 1.2 reaches both.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 1.2f, buffer), 2);
    EXPECT_EQ(buffer[0], &s.floor);
    EXPECT_EQ(buffer[1], &s.trigger);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 1.2f, buffer, 1u << LayerMask::Floor), 1);
    EXPECT_EQ(buffer[0], &s.floor);
    // A radius of 0.3 falls short of the 0.5 gap on either side.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 0.3f, buffer), 0);
    // Bounding boxes overlap here but the shapes do not: the corner of the box is farther.
    EXPECT_EQ(Physics::OverlapSphere({2.0f, 0.9f, 0.9f}, 0.55f).size(), 0u);

    // Moving a static collider's transform moves it for the next query.
    s.wall.transform().SetPosition({4, 0, 3});
    // The query runs with no simulation step since the move, so it must pick up the new transform
    // by itself.
    EXPECT_EQ(Physics::OverlapSphere({4, 0, 3}, 0.1f, 1u << LayerMask::Wall).size(), 1u);
}

TEST(PhysicsQueries, SphereCastReportsCollidersItStartsInside) {
    QueryScene s;
    // The sphere starts inside the floor box and sweeps on toward the wall.
    std::array<RaycastHit, 5> buffer{};
    // The trigger at 5 lies in the sweep's path too, but is left out by the Ignore argument, which
    // leaves two hits.
    int n = Physics::SphereCastNonAlloc({3, 0, 0}, 0.5f, {1, 0, 0}, buffer, 10, Physics::AllLayers,
                                        QueryTriggerInteraction::Ignore);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(buffer[0].collider, &s.floor);
    EXPECT_EQ(buffer[0].distance, 0.0f);
    // A collider overlapped at the start has no meaningful contact point: the distance and the
    // point are zero and the normal is the reverse of the sweep. Callers have to look at the
    // distance before using the point.
    EXPECT_EQ(buffer[0].point, Vector3::zero());
    EXPECT_NEAR(buffer[0].normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(buffer[1].collider, &s.wall);
    // The centre goes from 3 to 7.0, where the radius of 0.5 closes the gap to the face.
    EXPECT_NEAR(buffer[1].distance, 4.0f, 0.02f);  // sphere surface meets the wall face at x = 7.5
    EXPECT_NEAR(buffer[1].point.x, 7.5f, 0.02f);
    EXPECT_NEAR(buffer[1].normal.x, -1.0f, 0.02f);

    // A plain ray from inside a box does not see that box.
    RaycastHit hit;
    // The floor is in the mask, so it is missed because the ray starts inside it and not because
    // of its layer.
    ASSERT_TRUE(
        Physics::Raycast({3, 0, 0}, {1, 0, 0}, hit, 100, 1u << LayerMask::Wall | 1u << LayerMask::Floor));
    EXPECT_EQ(hit.collider, &s.wall);

    // Nor a sphere collider it starts inside.
    PhysicsTestContext& t = s;
    GameObject& ball = t.Object("Ball", {0, 5, 0});
    ball.AddComponent<SphereCollider>().SetRadius(1);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, hit, 3));
    // The same ball is hit from outside, its surface being at x = -1, so the miss above was due to
    // the starting point.
    ASSERT_TRUE(Physics::Raycast({-3, 5, 0}, {1, 0, 0}, hit, 3));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);

    // Short of the wall and away from everything: nothing.
    EXPECT_FALSE(Physics::SphereCast({0, -5, 0}, 0.5f, {1, 0, 0}, hit, 10));
}

TEST(PhysicsQueries, QueriesSeeMovingBodiesAndTheirChildColliders) {
    PhysicsTestContext t;
    GameObject& root = t.Object("Root", {0, 0, 0});
    auto& body = root.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    GameObject& child = t.scene().CreateGameObject("Arm", &root.transform());
    child.transform().SetLocalPosition({2, 0, 0});
    child.AddComponent<SphereCollider>();
    body.SetVelocity({0, 0, 5});
    t.Simulate(1.0);

    RaycastHit hit;
    // After one second at 5 units a second the arm is at (2, 0, 5). The ray comes straight down on
    // that spot and meets the sphere's top at 0.5.
    ASSERT_TRUE(Physics::Raycast({2, 10, 5}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(&hit.collider->gameObject(), &child);
    // The collider is the child's, but the body reported is the one on its parent.
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
}

}  // namespace

namespace {

// The world brings in only the colliders whose transform or layer changed since its last look,
// so every way of changing one must reach it. A static box sits at x = 3 under a parent at the
// origin; each case changes it and says where a ray down the z = 0 line should find it (or not).
TEST(PhysicsQueries, CollidersAreFoundWhereverTheirLastChangeLeftThem) {
    struct Case {
        const char* what;
        std::function<void(PhysicsTestContext&, GameObject& parent, BoxCollider& box)> change;
        bool found;
        float x;
    };
    const Case cases[] = {
        {"moved itself",
         [](auto&, auto&, BoxCollider& b) {
             b.transform().SetLocalPosition({6, 0, 0});
         },
         true, 6},
        {"its parent moved",
         [](auto&, GameObject& p, auto&) {
             p.transform().SetPosition({-2, 0, 0});
         },
         true, 1},
        {"its parent turned",
         [](auto&, GameObject& p, auto&) {
             p.transform().Rotate({0, 180, 0});
         },
         true, -3},
        {"posed at once",
         [](auto&, auto&, BoxCollider& b) {
             b.transform().SetPositionAndRotation({5, 0, 0}, Quaternion::identity());
         },
         true, 5},
        {"moved while disabled, then enabled",
         [](auto&, auto&, BoxCollider& b) {
             b.SetEnabled(false);
             b.transform().SetLocalPosition({7, 0, 0});
             b.SetEnabled(true);
         },
         true, 7},
        {"moved to the floor layer",
         [](auto&, auto&, BoxCollider& b) { b.gameObject().SetLayer(LayerMask::Floor); }, false, 0},
        {"moved, then destroyed",
         [](PhysicsTestContext& t, auto&, BoxCollider& b) {
             b.transform().SetLocalPosition({6, 0, 0});
             t.scene().DestroyImmediate(&b.gameObject());
         },
         false, 0},
    };
    for (const Case& c : cases) {
        PhysicsTestContext t;
        GameObject& parent = t.Object("Parent", {0, 0, 0});
        GameObject& child = t.scene().CreateGameObject("Box", &parent.transform());
        child.transform().SetLocalPosition({3, 0, 0});
        auto& box = child.AddComponent<BoxCollider>();
        t.Simulate(0.04);  // the box has been looked at
        c.change(t, parent, box);
        for (bool stepped : {false, true}) {  // a query right away, and one after a step
            if (stepped) t.Simulate(0.02);
            float x = 0;
            bool found = false;
            for (float at = -8.1f; at <= 8; at += 0.25f) {
                if (Physics::Raycast({at, 10, 0}, {0, -1, 0}, 20, 1u << LayerMask::Default)) {
                    x = at;
                    found = true;
                    break;
                }
            }
            EXPECT_EQ(found, c.found) << c.what << (stepped ? ", after a step" : "");
            if (c.found) {
                EXPECT_NEAR(x, c.x - 0.5f, 0.25f) << c.what << (stepped ? ", after a step" : "");
            }
        }
    }
}

TEST(PhysicsQueries, ShapesTakeTheirSizeCentreAndTheObjectsScale) {
    // Each shape sits at the origin; a ray along -x from x = 10 (or -z from z = 10) meets its
    // surface at the expected coordinate.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        Vector3 scale;
        bool alongZ;
        float surface;
    };
    // The sphere scaled by {1, 3, 1} is measured along x, where the scale is 1, yet its surface is
    // at 0.5 * 3 = 1.5: a sphere stays round and takes the largest axis.
    const Case cases[] = {
        {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>().SetRadius(2); }, {1, 1, 1}, false, 2},
        {"sphere scaled by the largest axis",
         [](GameObject& g) { g.AddComponent<SphereCollider>(); },
         {1, 3, 1},
         false,
         1.5f},
        {"box scaled per axis",
         [](GameObject& g) {
             // Half of 2 * 2 along x gives a surface at 2.
             g.AddComponent<BoxCollider>().SetSize({2, 1, 1});
         },
         {2, 1, 1},
         false,
         2},
        {"box centre offset",
         [](GameObject& g) {
             // The centre moves to 1 and half the size adds 0.5, which gives 1.5.
             g.AddComponent<BoxCollider>().SetCenter({1, 0, 0});
         },
         {1, 1, 1},
         false,
         1.5f},
        {"capsule along y: radius only across",
         [](GameObject& g) { g.AddComponent<CapsuleCollider>().SetHeight(6); },
         {1, 1, 1},
         false,
         0.5f},
        {"capsule along x: caps included in the height",
         [](GameObject& g) {
             // The height runs from tip to tip, so half of 6 gives 3; adding the caps on top would
             // give 3.5.
             auto& c = g.AddComponent<CapsuleCollider>();
             c.SetDirection(0);
             c.SetHeight(6);
         },
         {1, 1, 1},
         false,
         3},
        {"capsule along z scaled along its axis",
         [](GameObject& g) {
             // The height of 3 is doubled by the z scale, and half of 6 is 3.
             auto& c = g.AddComponent<CapsuleCollider>();
             c.SetDirection(2);
             c.SetHeight(3);
         },
         {1, 1, 2},
         true,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestContext t;
        GameObject& go = t.Object("Shape", {0, 0, 0});
        // The scale is set before the collider is built, so the shape has to take it up when it is
        // created.
        go.transform().SetLocalScale(c.scale);
        c.build(go);
        Vector3 from = c.alongZ ? Vector3{0, 0, 10} : Vector3{10, 0, 0};
        Vector3 dir = c.alongZ ? Vector3::back() : Vector3::left();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(from, dir, hit, 20));
        // Subtracting the distance from the starting coordinate of 10 gives the coordinate of the
        // surface.
        EXPECT_NEAR(10.0f - hit.distance, c.surface, 0.01f);  // Bullet casts rays at rounded shapes to ~1 cm
    }
}

}  // namespace
