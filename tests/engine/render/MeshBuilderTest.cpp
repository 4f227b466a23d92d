/*
 * Checks generated meshes by their geometry rather than against stored vertex lists. SignedVolume
 * reduces a closed mesh to one number, which the table of shapes compares with the expected
 * volume, so reversed winding and a wrong size both show up there. Flat pieces enclose nothing and
 * are judged by their normals, bounds and triangle count, and the ground meshes vertex by vertex.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector3;

/// Signed volume of a closed mesh: positive only when every face winds outward.
float SignedVolume(const Mesh& m) {
    double v = 0;
    // Each triangle adds the signed volume of the tetrahedron it spans with the origin; on a
    // closed mesh the parts outside cancel, wherever the origin lies. Writing i + 2 < size()
    // rather than i < size() - 2 keeps an empty index list from wrapping round: it yields 0.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// Round shapes are built of flat facets, so they get a wider tolerance around the ideal value. The
// capsule's 1.309 is a cylinder of 0.785 plus a sphere of 0.524: its height of 2 includes both
// caps.
TEST(MeshBuilderShapes, ClosedShapesWindOutwardWithTheirVolume) {
    struct Case {
        std::string name;
        std::function<std::shared_ptr<Mesh>()> make;
        float volume;
        float tolerance;
    } cases[] = {
        {"box",
         [] {
             return MeshBuilder::Box({1, 2, 3});
         },
         6.0f, 1e-4f},
        {"sphere", [] { return MeshBuilder::Sphere(0.5f, 24, 16); }, 0.5236f, 0.03f},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 32); }, 1.5708f, 0.03f},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 2.0f, 24); }, 1.309f, 0.05f},
        {"stone", [] { return MeshBuilder::Stone(0.5f, 7); }, 0.25f, 0.2f},
        {"star", [] { return MeshBuilder::Star(); }, 0.025f, 0.02f},
        {"groundtile", [] { return MeshBuilder::GroundTile(2.0f, 0.1f); }, 0.4f, 1e-4f},
    };
    for (const Case& c : cases) {
        auto m = c.make();
        ASSERT_GT(m->triangleCount(), 0) << c.name;
        EXPECT_NEAR(SignedVolume(*m), c.volume, c.tolerance) << c.name;
        for (const auto& v : m->vertices) ASSERT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f) << c.name;
    }
}

TEST(MeshBuilderShapes, FlatPiecesFaceTheirSideAndBoundsFollow) {
    auto plane = MeshBuilder::Plane(4, 2);
    for (const auto& v : plane->vertices) EXPECT_EQ(v.normal, Vector3::up());
    EXPECT_EQ(plane->bounds().size(), Vector3(4, 0, 2));
    auto quad = MeshBuilder::Quad(1, 1);
    for (const auto& v : quad->vertices) EXPECT_EQ(v.normal, Vector3::back());
    auto poly = MeshBuilder::Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0.1f);
    // Four corners give 4 - 2 = 2 triangles, so no underside or rim is added.
    EXPECT_EQ(poly->triangleCount(), 2);
    for (const auto& v : poly->vertices) EXPECT_EQ(v.normal, Vector3::up());
    auto fence = MeshBuilder::Fence(3, 1);
    EXPECT_NEAR(fence->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(fence->bounds().size().x, 3.0f, 1e-5f);
    EXPECT_GT(MeshBuilder::Germ()->bounds().extents.x, 0.5f) << "spikes stand out of the body";
    EXPECT_EQ(MeshBuilder::Stone(0.5f, 3)->vertices[5].position,
              MeshBuilder::Stone(0.5f, 3)->vertices[5].position);
}

TEST(MeshBuilderGround, TheLawnKeepsItsTuftsOutOfTheArenaAndTheSandStaysFlat) {
    // Blades standing inside the hole would poke through the arena's sand; the bank rises only
    // on the hole's border.
    const float lawn = -0.15f, top = 0.0f;
    auto meadow = MeshBuilder::Meadow(40, 40, 12, 8, 3, lawn, top);
    int tallOutside = 0;
    for (const auto& v : meadow->vertices) {
        // The hole is 12 by 8, so its half sizes are 6 and 4; the margin leaves out the vertices
        // on the border, where the bank may rise.
        const bool inside = std::fabs(v.position.x) < 6 - 1e-3f && std::fabs(v.position.z) < 4 - 1e-3f;
        if (inside) {
            ASSERT_NEAR(v.position.y, lawn, 1e-4f) << v.position.x << ", " << v.position.z;
        }
        if (!inside && v.position.y > top + 0.05f) ++tallOutside;
    }
    EXPECT_GT(tallOutside, 100) << "no tufts on the lawn";
    auto sand = MeshBuilder::Sand(10, 6, 0.5f, 2);
    // Both start outside the expected range: the first vertex replaces them, and a mesh without
    // vertices fails the checks below.
    float darkest = 10, brightest = 0;
    for (const auto& v : sand->vertices) {
        ASSERT_EQ(v.position.y, 0.0f);
        ASSERT_EQ(v.normal, Vector3::up());
        darkest = std::min(darkest, v.color.g);
        brightest = std::max(brightest, v.color.g);
    }
    // The vignette darkens the fence foot clearly, the mottling keeps the middle near the colour.
    EXPECT_LT(darkest, 0.85f);
    EXPECT_GT(brightest, 1.0f);
    EXPECT_LT(brightest, 1.12f);
}

}  // namespace
