/*
 * Checks geometry helpers with numbers that can be worked out by hand: closest points on box and
 * sphere shapes, the grid cells along a line, and the joined bounds of child renderers. The
 * collider tests first call the shape functions with a bare transform, then go through
 * ClosestPointOnSurface with real components. Near compares the vectors with a small tolerance,
 * and FixedRenderer feeds chosen boxes into the bounds calculation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RendererComponent.h"
#include "framework/utils/CollideUtil.h"
#include "framework/utils/RenderUtil.h"
#include "support/TestContext.h"

using engine::Vector2Int;
using engine::Vector3;
using NorkCore::CollideUtil;
using NorkCore::RenderUtil;

namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    // The tolerance absorbs float rounding from moving points in and out of local space.
    if ((a - b).magnitude() < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

TEST(CollideUtil, BoxPointsArePushedOntoTheFaceOfTheLargestAxis) {
    TestContext tc;
    auto& go = tc.CreateObject("Box", {10, 0, 0});
    const Vector3 size{2, 4, 6};  // half sizes 1, 2, 3
    struct Case {
        Vector3 to;
        Vector3 expected;
    };
    // Targets and results are in world space, so subtract the box position (10, 0, 0) to follow
    // them. The first target becomes (5, 0.5, 0), clamps to (1, 0.5, 0), and x is largest, giving
    // (11, 0.5, 0). The axis is chosen by absolute coordinate, not by nearness to a face: (0.2,
    // 0.1, -0.5) goes to the z face.
    for (const Case& c : {
             Case{{15, 0.5f, 0}, {11, 0.5f, 0}},             // clamped on x, x largest: onto +x face
             Case{{10.2f, 0.1f, -0.5f}, {10.2f, 0.1f, -3}},  // inside: z largest, onto -z face
             Case{{10, -9, 1}, {10, -2, 1}},                 // y clamped to -2 and largest
             Case{{10.5f, 0.5f, 0}, {10.5f, 0.5f, 0}},       // tie between x and y: not moved
         }) {
        EXPECT_TRUE(Near(CollideUtil::ClosestPointOnBox(go.transform(), {}, size, c.to), c.expected));
    }

    // Rotated, scaled and offset: the box space follows the transform.
    go.transform().SetLocalEulerAngles({0, 90, 0});
    go.transform().SetLocalScale({2, 2, 2});
    // Relative to the object the target is (0, 2, 50). Undoing the 90 degree turn and the scale of
    // 2 gives (-25, 1, 0), and taking off the centre gives (-25, 0, 0). Clamping to the half size
    // of 0.5 leaves (-0.5, 0, 0).
    const Vector3 p = CollideUtil::ClosestPointOnBox(go.transform(), {0, 1, 0}, {1, 1, 1}, {10, 2, 50});
    const Vector3 local = go.transform().InverseTransformPoint(p) - Vector3(0, 1, 0);
    EXPECT_TRUE(Near(local, {-0.5f, 0, 0})) << "pushed onto the local -x face";
}

TEST(CollideUtil, SphereAndColliderDispatch) {
    TestContext tc;
    auto& go = tc.CreateObject("Ball", {0, 1, 0});
    go.transform().SetLocalScale({3, 1, 1});
    // The radius is 0.5 * 3 = 1.5, so from the centre (0, 1, 0) towards +z the surface lies at z =
    // 1.5.
    EXPECT_TRUE(Near(CollideUtil::ClosestPointOnSphere(go.transform(), {}, 0.5f, {0, 1, 10}), {0, 1, 1.5f}))
        << "radius times the local x scale";
    // The local centre (1, 0, 0) is scaled by 3 to world (3, 1, 0), and the radius of 1.5 is then
    // added along x to reach 4.5.
    EXPECT_TRUE(
        Near(CollideUtil::ClosestPointOnSphere(go.transform(), {1, 0, 0}, 0.5f, {10, 1, 0}), {4.5f, 1, 0}))
        << "around the world position of the centre";
    EXPECT_TRUE(Near(CollideUtil::ClosestPointOnSurface(nullptr, {1, 2, 3}), Vector3::zero()));

    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.5f);
    EXPECT_TRUE(Near(CollideUtil::ClosestPointOnSurface(&sphere, {0, 1, 10}), {0, 1, 1.5f}));
    auto& boxObject = tc.CreateObject("Crate", {10, 0, 0});
    auto& box = boxObject.AddComponent<engine::BoxCollider>();
    box.SetSize({2, 4, 6});
    box.SetCenter({0, 1, 0});
    // With the centre raised by 1, the target is (5, 0.5, 0) in box space, the same as in the
    // first box case, so it lands on the +x face.
    EXPECT_TRUE(Near(CollideUtil::ClosestPointOnSurface(&box, {15, 1.5f, 0}), {11, 1.5f, 0}));
    auto& capsule = tc.CreateObject("Pill").AddComponent<engine::CapsuleCollider>();
    EXPECT_TRUE(Near(CollideUtil::ClosestPointOnSurface(&capsule, {5, 5, 5}), Vector3::zero()))
        << "other shapes";
}

TEST(RenderUtil, LinePathRasterisesBothEndsIncluded) {
    using Path = std::vector<Vector2Int>;
    struct Case {
        Vector2Int from, to;
        Path expected;
    };
    // The line takes one step per cell along its longer axis and rounds the other coordinate, with
    // exact halves going in the direction of travel. Towards (4, 2) the exact y values 0.5, 1,
    // 1.5, 2 become 1, 1, 2, 2. From (2, 3) to (-1, -3) the x value 1.5 becomes 1 and -0.5 becomes
    // -1.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}, {{0, 0}}},
        {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{2, 3},
         {-1, -3},
         {{2, 3}, {1, 2}, {1, 1}, {0, 0}, {0, -1}, {-1, -2}, {-1, -3}}},  // exact half steps
        {{0, 0}, {-3, 3}, {{0, 0}, {-1, 1}, {-2, 2}, {-3, 3}}},
    };
    // Starts with a stale cell and is reused by all the cases, so LinePath must replace the old
    // content rather than append to it.
    Path paths{{9, 9}};
    for (const Case& c : cases) {
        EXPECT_TRUE(RenderUtil::LinePath(c.from, c.to, paths));
        EXPECT_EQ(paths, c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

namespace {

struct FixedRenderer : engine::RendererComponent {
    engine::Bounds box;
    // Ignores the transform, so the expected corners depend on the chosen box alone.
    engine::Bounds bounds() const override { return box; }
};

}  // namespace

TEST(RenderUtil, CombinedBoundsOfRenderingChildren) {
    TestContext tc;
    auto& root = tc.CreateObject("Root");
    auto& a = tc.CreateObject("A", {}, &root.transform());
    auto& b = tc.CreateObject("B", {}, &root.transform());
    auto& plain = tc.CreateObject("NoRenderer", {}, &root.transform());
    auto& deep = tc.CreateObject("Deep", {}, &a.transform());
    auto& ra = a.AddComponent<FixedRenderer>();
    // Bounds takes a centre and a full size, so this box spans -1 to 1 on each axis. The one on B
    // spans x 3 to 5, y -2 to 2 and z -1 to 1.
    ra.box = engine::Bounds({0, 0, 0}, {2, 2, 2});
    b.AddComponent<FixedRenderer>().box = engine::Bounds({4, 0, 0}, {2, 4, 2});
    deep.AddComponent<FixedRenderer>().box = engine::Bounds({100, 0, 0}, {1, 1, 1});  // not a direct child

    const engine::Bounds combined = RenderUtil::CalculateCombinedMesh(root);
    // Counting Deep as well would push the maximum x to 100.5.
    EXPECT_TRUE(Near(combined.min(), {-1, -2, -1}));
    EXPECT_TRUE(Near(combined.max(), {5, 2, 1}));

    // With nothing to measure, the result is an empty box at the origin.
    const engine::Bounds none = RenderUtil::CalculateCombinedMesh(plain);
    EXPECT_TRUE(Near(none.center, Vector3::zero()));
    EXPECT_TRUE(Near(none.size(), Vector3::zero()));

    // Grown from the average centre, so a single renderer yields exactly its own box.
    tc.scene().DestroyImmediate(&ra);
    // B is now the one direct child with a renderer. Growing from the origin instead would pull
    // the minimum x down to 0 rather than 3.
    const engine::Bounds single = RenderUtil::CalculateCombinedMesh(root);
    EXPECT_TRUE(Near(single.min(), {3, -2, -1}));
    EXPECT_TRUE(Near(single.max(), {5, 2, 1}));
}
