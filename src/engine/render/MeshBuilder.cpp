/*
 * Builds meshes procedurally: solids, flat shapes and painted ground. Builder collects triangles
 * that own their corners and settles their winding from an outward hint, so shape code need not
 * track corner order; Finish then names the mesh and has MakeFlat write face normals and bounds.
 * Painted ground goes another way: PaintedGrid makes a plane with shared corners and upward
 * normals, and Meadow adds flat-shaded triangles to it and sets their normals itself. Where a
 * random generator is used, the order of draws is part of the result. FromFields picks a builder
 * by name.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>

#include "engine/assets/FieldReader.h"

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

/// Accumulates triangles; each is turned to face `outward`.
struct Builder {
    Mesh& mesh;
    // Copied into each corner as it is added, so a change affects only the triangles that follow.
    Color color = Color::white();

    // The sign of the dot product tells whether the winding agrees with `outward`; if not, two
    // corners swap. For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0), so an
    // upward hint swaps b and c. The normal stays empty here and must be filled in later; uv is
    // simply x and z.
    void Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
        auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (Vector3 p : {a, b, c}) mesh.vertices.push_back({p, {}, {p.x, p.z}, color});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
    /// A triangle facing away from `center`.
    void TriFrom(Vector3 a, Vector3 b, Vector3 c, Vector3 center) {
        // The hint runs from `center` to the triangle's centroid, so `center` must lie on the
        // inner side of the triangle's plane.
        Tri(a, b, c, (a + b + c) / 3.0f - center);
    }
    // The corners must run around the edge in either direction, because the quad is split along
    // the diagonal from a to c.
    void QuadFrom(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 center) {
        TriFrom(a, b, c, center);
        TriFrom(a, c, d, center);
    }
    void Box(Vector3 center, Vector3 size) {
        Vector3 h = size * 0.5f;
        Vector3 p[8];
        // The bits of i choose the corner's signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5
        // (binary 101) is therefore +x, -y, +z. The faces below list corners around the edge,
        // hence 0, 1, 3, 2 rather than 0, 1, 2, 3.
        for (int i = 0; i < 8; ++i) {
            p[i] = center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        }
        QuadFrom(p[0], p[1], p[3], p[2], center);  // -z
        QuadFrom(p[4], p[5], p[7], p[6], center);  // +z
        QuadFrom(p[0], p[1], p[5], p[4], center);  // -y
        QuadFrom(p[2], p[3], p[7], p[6], center);  // +y
        QuadFrom(p[0], p[2], p[6], p[4], center);  // -x
        QuadFrom(p[1], p[3], p[7], p[5], center);  // +x
    }
    /// A cone from a base circle around `base` (perpendicular to `dir`) to `base + dir * length`.
    void Cone(Vector3 base, Vector3 dir, float radius, float length, int segments) {
        // `dir` must have unit length. When it is nearly vertical its cross product with up
        // shrinks towards zero and gives no usable direction, so right is used instead.
        Vector3 side = std::fabs(dir.y) < 0.9f ? Vector3::Cross(dir, Vector3::up()).normalized()
                                               : Vector3::Cross(dir, Vector3::right()).normalized();
        Vector3 other = Vector3::Cross(dir, side);
        Vector3 tip = base + dir * length;
        // A point on the axis inside the cone, from which the side triangles are turned outward.
        // The base circle gets no triangles, so callers have to hide it.
        Vector3 mid = base + dir * (length * 0.3f);
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            Vector3 p0 = base + (side * std::cos(a0) + other * std::sin(a0)) * radius;
            Vector3 p1 = base + (side * std::cos(a1) + other * std::sin(a1)) * radius;
            TriFrom(p0, p1, tip, mid);
        }
    }
};

// Call this once all triangles are in: MakeFlat computes the normals and, through MarkChanged, the
// bounds from the positions as they are now.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->MakeFlat();
    return m;
}

// Ring 0 is the top pole and ring `rings` the bottom one. Segment `segments` comes back to the
// angle of segment 0, which closes the surface.
Vector3 SpherePoint(float radius, int ring, int rings, int seg, int segments) {
    float theta = kPi * ring / rings;
    float phi = 2 * kPi * seg / segments;
    return {radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
            radius * std::sin(theta) * std::sin(phi)};
}

/// `yGap` pulls the two halves apart along y (the ends of a capsule).
void AddSphere(Builder& b, Vector3 center, float radius, int segments, int rings, float yGap = 0.0f) {
    // With a gap, `rings` must be even, so that rings / 2 falls on the equator. The gap itself
    // stays open; the caller builds the wall between the halves.
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vector3 p[4] = {SpherePoint(radius, r, rings, s, segments),
                            SpherePoint(radius, r + 1, rings, s, segments),
                            SpherePoint(radius, r + 1, rings, s + 1, segments),
                            SpherePoint(radius, r, rings, s + 1, segments)};
            // Upper bands move up, lower bands down; the equator ring exists once in each half.
            Vector3 shift{0, r < rings / 2 ? yGap : -yGap, 0};
            for (auto& q : p) q = center + q + shift;
            // The shifted centre of this half, so that the outward test still works when the
            // halves are far apart.
            Vector3 inner = center + shift;
            // The first and last bands meet at a pole: one of their two triangles is empty.
            if (r != rings - 1) b.TriFrom(p[0], p[1], p[2], inner);
            // In band 0, p[0] and p[3] are both the top pole; in the last band, p[1] and p[2] are
            // both the bottom pole.
            if (r != 0) b.TriFrom(p[0], p[2], p[3], inner);
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    b.Box({}, size);
    return Finish(m, "box");
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    // Fewer than 3 segments or 2 rings would enclose no volume, and zero would divide by zero in
    // SpherePoint.
    AddSphere(b, {}, radius, std::max(segments, 3), std::max(rings, 2));
    return Finish(m, "sphere");
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)},
            p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        // The origin is the cylinder's middle, so it serves as the inner point for every wall
        // quad.
        b.QuadFrom(p0 + Vector3{0, -h, 0}, p1 + Vector3{0, -h, 0}, p1 + Vector3{0, h, 0},
                   p0 + Vector3{0, h, 0}, {});
        // Each segment adds one slice to the top cap and one to the bottom, fanned from the cap's
        // centre. The caps sit at +h and -h, so the shape is centred on the origin.
        b.Tri({0, h, 0}, p0 + Vector3{0, h, 0}, p1 + Vector3{0, h, 0}, Vector3::up());
        b.Tri({0, -h, 0}, p0 + Vector3{0, -h, 0}, p1 + Vector3{0, -h, 0}, Vector3::down());
    }
    return Finish(m, "cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    segments = std::max(segments, 4);
    // 16 segments give 8 rings; 14 give 7 + 1 = 8.
    int rings = segments / 2 + (segments / 2) % 2;  // even, so a ring sits on the equator
    // `height` includes both round ends. Radius 0.5 and height 2 give a gap of 0.5: the wall runs
    // from -0.5 to 0.5 and the ends reach -1 and 1. A height of at most twice the radius leaves a
    // plain sphere.
    float gap = std::max(0.0f, height * 0.5f - radius);
    AddSphere(b, {}, radius, segments, rings, gap);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)},
            p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        // The wall uses the same angles and radius as the sphere's equator ring, so the edges
        // meet. Without a gap it would have no height.
        if (gap > 0) {
            b.QuadFrom(p0 + Vector3{0, -gap, 0}, p1 + Vector3{0, -gap, 0}, p1 + Vector3{0, gap, 0},
                       p0 + Vector3{0, gap, 0}, {});
        }
    }
    return Finish(m, "capsule");
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    float w = width * 0.5f, h = height * 0.5f;
    b.Tri({-w, -h, 0}, {w, -h, 0}, {w, h, 0}, Vector3::back());
    b.Tri({-w, -h, 0}, {w, h, 0}, {-w, h, 0}, Vector3::back());
    Finish(m, "quad");
    // Replaces the uv that Tri took from x and z, since z is constant here and the texture would
    // smear. The left edge maps to 0 and the right to 1. Bounds depend on positions only, so this
    // can follow Finish.
    for (auto& v : m->vertices) v.uv = {v.position.x / width + 0.5f, v.position.y / height + 0.5f};
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    float w = width * 0.5f, d = depth * 0.5f;
    b.Tri({-w, 0, -d}, {w, 0, -d}, {w, 0, d}, Vector3::up());
    b.Tri({-w, 0, -d}, {w, 0, d}, {-w, 0, d}, Vector3::up());
    Finish(m, "plane");
    // Spreads the texture once over the whole plane, whatever its size, instead of once per unit
    // as Tri's uv would.
    for (auto& v : m->vertices) v.uv = {v.position.x / width + 0.5f, v.position.z / depth + 0.5f};
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Ring(float innerRadius, float outerRadius, int segments) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    segments = std::max(3, segments);
    // Keeps the hole from growing past the rim; an inner radius of 0 turns the ring into a disc.
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vector3 i0 = d0 * innerRadius, i1 = d1 * innerRadius, o0 = d0 * outerRadius, o1 = d1 * outerRadius;
        b.Tri(i0, o0, o1, Vector3::up());
        // With no hole, i0 and i1 are the same point and this triangle would be empty.
        if (innerRadius > 0) b.Tri(i0, o1, i1, Vector3::up());
    }
    Finish(m, "ring");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Polygon(const std::vector<Vector2>& outline, float y,
                                           const std::vector<int>& triangles) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    // The outline is two-dimensional: its y becomes the world z, and the parameter `y` is the
    // height of the whole face.
    auto at = [&](int i) { return Vector3{outline[i].x, y, outline[i].y}; };
    const int n = static_cast<int>(outline.size());
    if (!triangles.empty()) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            int a = triangles[i], c = triangles[i + 1], d = triangles[i + 2];
            // A triple naming a corner outside the outline is skipped alone; the others are still
            // built.
            if (a < 0 || c < 0 || d < 0 || a >= n || c >= n || d >= n) continue;
            b.Tri(at(a), at(c), at(d), Vector3::up());
        }
    } else {
        // A fan from corner 0: a square becomes (0,1,2) and (0,2,3). This fits outlines whose
        // whole interior is visible from corner 0, as in convex ones; others need explicit
        // triangles. Fewer than three corners give an empty mesh.
        for (int i = 1; i + 1 < n; ++i) b.Tri(at(0), at(i), at(i + 1), Vector3::up());
    }
    return Finish(m, "polygon");
}

std::shared_ptr<Mesh> MeshBuilder::Germ(float radius, int spikes, float spikeLength) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    AddSphere(b, {}, radius, 12, 8);
    // Spikes spread evenly by the golden-angle spiral.
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < spikes; ++i) {
        // The half step keeps spikes off the poles: with 14 of them, yy runs from about 0.93 down
        // to -0.93 in equal steps.
        float yy = 1.0f - 2.0f * (i + 0.5f) / spikes;
        // The radius of the unit sphere at height yy, which gives `dir` the unit length Cone
        // needs. The max keeps a rounding error from reaching sqrt as a negative number.
        float r = std::sqrt(std::max(0.0f, 1.0f - yy * yy));
        Vector3 dir{std::cos(golden * i) * r, yy, std::sin(golden * i) * r};
        // The base is sunk inside the ball, which hides its open end, and the added length makes
        // up for that. With radius 0.5 and spikeLength 0.35 the base is at 0.425 and the tip at
        // 0.85, exactly radius + spikeLength.
        b.Cone(dir * (radius * 0.85f), dir, radius * 0.22f, spikeLength + radius * 0.15f, 5);
    }
    return Finish(m, "germ");
}

std::shared_ptr<Mesh> MeshBuilder::Stone(float radius, unsigned seed) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    const int segments = 7, rings = 5;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> jitter(0.78f, 1.12f);
    // One radius factor per grid point, with an extra column for the point where the last segment
    // meets the first.
    std::vector<float> k((rings + 1) * (segments + 1));
    for (auto& v : k) v = jitter(rng);
    // All points of a pole ring must share one factor, or the pole would break up into several
    // points at different heights.
    for (int s = 0; s <= segments; ++s)
        k[s] = k[0], k[rings * (segments + 1) + s] = k[rings * (segments + 1)];
    // The last column repeats the first, so the seam closes without a crack.
    for (int r = 0; r <= rings; ++r) k[r * (segments + 1) + segments] = k[r * (segments + 1)];
    auto p = [&](int r, int s) {
        Vector3 q = SpherePoint(radius * k[r * (segments + 1) + s], r, rings, s, segments);
        q.y *= 0.7f;  // stones sit low
        return q;
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            if (r != rings - 1) b.TriFrom(p(r, s), p(r + 1, s), p(r + 1, s + 1), {});
            if (r != 0) b.TriFrom(p(r, s), p(r + 1, s + 1), p(r, s + 1), {});
        }
    }
    return Finish(m, "stone");
}

std::shared_ptr<Mesh> MeshBuilder::Star(float outerRadius, float innerRadius, float thickness) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    float hz = thickness * 0.5f;
    std::vector<Vector3> rim;
    for (int i = 0; i < 10; ++i) {
        // Starts at a quarter turn, so the first point is straight up, then steps 36 degrees,
        // alternating between outer points and inner notches.
        float a = kPi * 0.5f + kPi * i / 5.0f;
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        rim.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    // Only these two centre points have depth; the rim lies at z = 0, so the star thins from its
    // middle to a sharp edge.
    Vector3 front{0, 0, -hz}, back{0, 0, hz};
    for (int i = 0; i < 10; ++i) {
        Vector3 p0 = rim[i], p1 = rim[(i + 1) % 10];
        // The hint only has to be on the right side of the face; Finish computes the real normal
        // from the corners.
        b.Tri(front, p0, p1, Vector3::back() + (p0 + p1) * 0.1f);
        b.Tri(back, p0, p1, Vector3::forward() + (p0 + p1) * 0.1f);
    }
    return Finish(m, "star");
}

std::shared_ptr<Mesh> MeshBuilder::Fence(float length, float height) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    // A post is a tenth of the length but never wider than 0.22: a fence of length 2 gets posts of
    // 0.2.
    const float post = std::min(0.22f, length * 0.1f);
    const float half = length * 0.5f;
    const float rail = post * 0.45f;
    // Rails first, set a little behind the posts' front so the posts read as what holds them.
    b.color = Color(1.0f, 1.0f, 1.0f);
    b.Box({0, height * 0.72f, 0}, {length, height * 0.14f, rail});
    b.Box({0, height * 0.34f, 0}, {length, height * 0.14f, rail});
    // Light catches the rails' top edges.
    b.color = Color(1.18f, 1.12f, 1.05f);
    // The strip spans 0.785 to 0.805 of the height, across the rail's top edge at 0.79. It is
    // slightly thicker and shorter than the rail so that their faces do not share a plane and
    // flicker.
    b.Box({0, height * 0.72f + height * 0.075f, 0}, {length * 0.999f, height * 0.02f, rail * 1.02f});
    b.Box({0, height * 0.34f + height * 0.075f, 0}, {length * 0.999f, height * 0.02f, rail * 1.02f});
    b.color = Color(0.78f, 0.74f, 0.72f);
    // Posts are set in by half their width, so their outer faces end flush with the fence: at
    // length 2 the centres are at -0.9 and 0.9.
    for (float x : {-half + post * 0.5f, half - post * 0.5f}) {
        const float body = height * 0.9f;
        b.Box({x, body * 0.5f, 0}, {post, body, post});
        // A four-sided point on top of each post.
        const Vector3 tip{x, height * 1.04f, 0};
        const float h = post * 0.5f;
        const Vector3 c0{x - h, body, -h}, c1{x + h, body, -h}, c2{x + h, body, h}, c3{x - h, body, h};
        // A point inside the pyramid, from which its four sides are turned outward.
        const Vector3 mid{x, body + (tip.y - body) * 0.3f, 0};
        b.TriFrom(c0, c1, tip, mid);
        b.TriFrom(c1, c2, tip, mid);
        b.TriFrom(c2, c3, tip, mid);
        b.TriFrom(c3, c0, tip, mid);
    }
    return Finish(m, "fence");
}

namespace {

/// Smooth value noise on a unit lattice, in [-1, 1]; the same seed gives the same field.
float ValueNoise(float x, float z, unsigned seed) {
    // Unsigned arithmetic makes the overflow wrap in a defined way, and negative lattice
    // coordinates convert just as predictably.
    auto hash = [seed](int i, int j) {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 374761393u +
                          static_cast<std::uint32_t>(j) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        // The low 16 bits map to the range: 0 gives -1 and 65535 gives 1.
        return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 32767.5f - 1.0f;
    };
    // Floor rather than a plain cast, which rounds towards zero: -0.3 has to fall in cell -1 with
    // fraction 0.7, or the field would break at the axes.
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(z));
    float fx = x - static_cast<float>(i), fz = z - static_cast<float>(j);
    // Eases the fraction so the slope is zero at the lattice lines; linear blending would show
    // creases there.
    fx = fx * fx * (3 - 2 * fx);
    fz = fz * fz * (3 - 2 * fz);
    const float a = hash(i, j), c = hash(i + 1, j), d = hash(i, j + 1), e = hash(i + 1, j + 1);
    // Blends along x on the near and far edges of the cell, then along z between the two results.
    return (a + (c - a) * fx) + ((d + (e - d) * fx) - (a + (c - a) * fx)) * fz;
}

/// A grid plane facing up whose corners take their colour from `paint(x, z)`; smooth, not flat.
std::shared_ptr<Mesh> PaintedGrid(float width, float depth, float cell, const char* name,
                                  const std::function<Color(float, float)>& paint, float holeWidth = 0.0f,
                                  float holeDepth = 0.0f) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    cell = std::max(cell, 0.05f);
    // Rounding up makes cells no larger than asked, until the cap of 512 a side takes over: width
    // 21 with cell 2 gives 11 cells of about 1.91.
    const int nx = std::clamp(static_cast<int>(std::ceil(width / cell)), 1, 512);
    const int nz = std::clamp(static_cast<int>(std::ceil(depth / cell)), 1, 512);
    const float hw = width * 0.5f, hd = depth * 0.5f;
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float x = -hw + width * static_cast<float>(i) / static_cast<float>(nx);
            const float z = -hd + depth * static_cast<float>(j) / static_cast<float>(nz);
            // Corners are stored row by row, nx + 1 to a row; the index arithmetic below relies on
            // that.
            m->vertices.push_back(
                {{x, 0, z}, Vector3::up(), {x / width + 0.5f, z / depth + 0.5f}, paint(x, z)});
        }
    }
    // Wound so that (b - a) x (c - a) points up. Cells wholly inside the hole are left out: what
    // covers the hole would only draw over them.
    auto inHole = [&](int i, int j) {
        // The same formula as for the corners, so a cell edge lying on the hole's border compares
        // consistently. With the default hole size of 0 no cell of positive width fits, and the
        // plane stays whole.
        const float xa = -hw + width * static_cast<float>(i) / static_cast<float>(nx);
        const float xb = -hw + width * static_cast<float>(i + 1) / static_cast<float>(nx);
        const float za = -hd + depth * static_cast<float>(j) / static_cast<float>(nz);
        const float zb = -hd + depth * static_cast<float>(j + 1) / static_cast<float>(nz);
        return xa >= -holeWidth * 0.5f && xb <= holeWidth * 0.5f && za >= -holeDepth * 0.5f &&
               zb <= holeDepth * 0.5f;
    };
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Only the triangles are left out; the corners stay, so the numbering needs no
            // adjustment.
            if (inHole(i, j)) continue;
            const auto a = static_cast<std::uint32_t>(j * (nx + 1) + i);
            const std::uint32_t b = a + 1, c = a + static_cast<std::uint32_t>(nx + 1), d = c + 1;
            m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
        }
    }
    m->MarkChanged();
    return m;
}

// Returns 0 up to e0 and 1 from e1 on, with a soft start and end between. The two edges must
// differ.
float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Sand(float width, float depth, float cell, unsigned seed) {
    // The lower limit keeps the divisions in `edge` valid for a plane of zero size.
    const float hw = std::max(width * 0.5f, 0.01f), hd = std::max(depth * 0.5f, 0.01f);
    return PaintedGrid(width, depth, cell, "sand", [&](float x, float z) {
        // Two octaves of mottling, a few percent each: sand, not a pattern.
        const float grain =
            0.03f * ValueNoise(x * 0.7f, z * 0.7f, seed) + 0.022f * ValueNoise(x * 2.9f, z * 2.9f, seed + 17);
        // The vignette: the middle is brightest; the last metres before the fences darken,
        // most of all right at the fence foot where the posts shade the ground.
        const float edge = std::max(std::fabs(x) / hw, std::fabs(z) / hd);
        // A distance in units, unlike the relative `edge`, so the dark strip at the fence stays
        // 0.7 wide on a field of any size.
        const float toFence = std::min(hw - std::fabs(x), hd - std::fabs(z));
        // Without grain, the middle of a 20 by 20 field gets 1.04, and the middle of a side gets
        // 1.04 - 0.13 - 0.1 = 0.81.
        const float k = 1.04f + grain - 0.13f * SmoothStep(0.55f, 1.0f, edge) -
                        0.1f * (1.0f - SmoothStep(0.0f, 0.7f, toFence));
        return Color(k * 1.01f, k, k * 0.98f);
    });
}

std::shared_ptr<Mesh> MeshBuilder::SnakeHead(float radius, Color mouth, Color cheek) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    AddSphere(b, {}, radius, 20, 12);
    // Done before the face details are added, so they keep their own proportions.
    for (auto& v : m->vertices) v.position = {v.position.x, v.position.y * 0.92f, v.position.z * 1.06f};
    // The mouth: a shallow arc of small boxes just proud of the front.
    b.color = mouth;
    // Seven boxes from -0.42 to 0.42 radians around +z. The middle one sits at 0.02 of the radius
    // and the outer ones at about -0.02, so the arc's ends droop.
    for (int i = -3; i <= 3; ++i) {
        const float a = static_cast<float>(i) * 0.14f;
        const float y = radius * (0.02f + 0.05f * std::cos(static_cast<float>(i) * 0.45f) - 0.05f);
        // The front box reaches 1.085 of the radius, just past the stretched head's 1.06.
        b.Box({std::sin(a) * radius * 0.98f, y, std::cos(a) * radius * 1.045f},
              {radius * 0.13f, radius * 0.08f, radius * 0.08f});
    }
    b.color = cheek;
    for (float side : {-1.0f, 1.0f}) {
        const float a = side * 0.75f;
        b.Box({std::sin(a) * radius * 0.93f, radius * 0.14f, std::cos(a) * radius * 0.98f},
              {radius * 0.2f, radius * 0.1f, radius * 0.06f});
    }
    return Finish(m, "snakehead");
}

std::shared_ptr<Mesh> MeshBuilder::Meadow(float width, float depth, float holeWidth, float holeDepth,
                                          unsigned seed, float lawnY, float bankTop, Color bank) {
    // Cells of 2 units: the lawn is large and mostly far from the action, and every triangle
    // costs on a software rasteriser.
    auto m = PaintedGrid(
        width, depth, 2.0f, "meadow",
        [&](float x, float z) {
            const float broad = ValueNoise(x * 0.11f, z * 0.11f, seed);
            const float fine = ValueNoise(x * 0.3f, z * 0.3f, seed + 5);
            const float k = 1.0f + 0.16f * broad + 0.07f * fine;
            // Patches lean yellow where the broad field is high, blue-green where it is low.
            return Color(k * (1.0f + 0.08f * broad), k, k * (1.0f - 0.1f * broad));
        },
        holeWidth, holeDepth);
    // Marks where the plane's indices end; the normals loop below starts here.
    const std::size_t gridIndices = m->indices.size();
    Builder b{*m};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> ux(-width * 0.5f, width * 0.5f), uz(-depth * 0.5f, depth * 0.5f),
        unit(0.0f, 1.0f), ang(0.0f, 2 * kPi);
    const float clearW = holeWidth * 0.5f + 0.6f, clearD = holeDepth * 0.5f + 0.6f;
    // An 80 by 80 lawn tries 576 spots; fewer tufts remain after the two tests below.
    const int tufts = std::clamp(static_cast<int>(width * depth * 0.09f), 0, 4000);
    for (int t = 0; t < tufts; ++t) {
        const Vector3 root{ux(rng), 0, uz(rng)};
        if (std::fabs(root.x) < clearW && std::fabs(root.z) < clearD) continue;
        // Tufts crowd along the arena's edge, where the mower does not reach.
        const float nearArena = std::max(std::fabs(root.x) - clearW, std::fabs(root.z) - clearD);
        // The second draw happens only for distant tufts. Adding, removing or moving a draw
        // changes all the tufts that follow for the same seed.
        if (nearArena > 3.0f && unit(rng) < 0.55f) continue;
        const float shade = 0.8f + 0.35f * unit(rng);
        for (int k = 0; k < 3; ++k) {
            const float a = ang(rng), h = 0.22f + 0.3f * unit(rng);
            const Vector3 side{std::cos(a) * 0.07f, 0, std::sin(a) * 0.07f};
            const Vector3 base = root + Vector3{std::sin(a) * 0.08f, 0, std::cos(a) * 0.08f};
            const Vector3 tip = base + Vector3{side.z * 1.5f, h, -side.x * 1.5f};
            b.color = Color(0.75f * shade, 0.85f * shade, 0.7f * shade);
            b.Tri(base - side, base + side, tip, Vector3{-side.z, 0.2f, side.x});
            b.Tri(base - side, base + side, tip, Vector3{side.z, 0.2f, -side.x});
        }
        // Now and then a flower among the blades: a small flat star of petals.
        if (unit(rng) < 0.06f) {
            const Color petals[] = {Color(2.2f, 2.2f, 2.1f), Color(2.3f, 2.0f, 0.6f),
                                    Color(2.3f, 1.3f, 1.8f)};
            // The factor 2.99 keeps the index at 2 or below even if the draw returns 1.
            b.color = petals[static_cast<int>(unit(rng) * 2.99f)];
            const Vector3 c = root + Vector3{0.15f, 0.06f, 0.1f};
            // Five triangles, 72 degrees apart, each with its point at the flower's centre and its
            // wide end outside.
            for (int p = 0; p < 5; ++p) {
                const float a0 = 2 * kPi * static_cast<float>(p) / 5.0f;
                const Vector3 o{std::cos(a0) * 0.16f, 0, std::sin(a0) * 0.16f};
                const Vector3 s{-o.z * 0.5f, 0, o.x * 0.5f};
                b.Tri(c, c + o + s, c + o - s, Vector3::up());
            }
        }
    }
    // The blades and flowers are flat-shaded (their corners are their own); the plane keeps its
    // smooth corners.
    // The bank: the four sides of the raised arena, facing out.
    if (bankTop > lawnY) {
        b.color = bank;
        // The bank is built from 0 to h because everything is lifted by lawnY at the end: lawnY -1
        // and bankTop 0 give walls from 0 to 1, which end up between -1 and 0.
        const float hw = holeWidth * 0.5f, hd = holeDepth * 0.5f, h = bankTop - lawnY;
        b.QuadFrom({-hw, 0, -hd}, {hw, 0, -hd}, {hw, h, -hd}, {-hw, h, -hd}, {0, h * 0.5f, 0});
        b.QuadFrom({-hw, 0, hd}, {hw, 0, hd}, {hw, h, hd}, {-hw, h, hd}, {0, h * 0.5f, 0});
        b.QuadFrom({-hw, 0, -hd}, {-hw, 0, hd}, {-hw, h, hd}, {-hw, h, -hd}, {0, h * 0.5f, 0});
        b.QuadFrom({hw, 0, -hd}, {hw, 0, hd}, {hw, h, hd}, {hw, h, -hd}, {0, h * 0.5f, 0});
    }
    // Added triangles share no corners, so each can take its face normal without touching the
    // plane. MakeFlat would split the plane's shared corners as well.
    for (std::size_t i = gridIndices; i + 2 < m->indices.size(); i += 3) {
        MeshVertex& a = m->vertices[m->indices[i]];
        MeshVertex& c = m->vertices[m->indices[i + 1]];
        MeshVertex& d = m->vertices[m->indices[i + 2]];
        a.normal = c.normal = d.normal =
            Vector3::Cross(c.position - a.position, d.position - a.position).normalized();
    }
    for (auto& v : m->vertices) v.position.y += lawnY;
    // PaintedGrid measured the bare plane only, so the bounds must be taken again after the
    // additions and the lift.
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::GroundTile(float size, float thickness) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    // Sunk by half its thickness, so the top face lies at y = 0.
    b.Box({0, -thickness * 0.5f, 0}, {size, thickness, size});
    return Finish(m, "groundtile");
}

std::shared_ptr<Mesh> MeshBuilder::Grass(float size, int blades, unsigned seed) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-size * 0.45f, size * 0.45f), ang(0, 2 * kPi),
        tall(0.15f, 0.35f);
    for (int i = 0; i < blades; ++i) {
        // Braces evaluate their contents from left to right, so x is always drawn before z and a
        // seed keeps its layout.
        Vector3 root{pos(rng), 0, pos(rng)};
        float a = ang(rng), h = tall(rng) * size;
        // Half the blade's width, in a random direction; `facing` is at right angles to it.
        Vector3 side{std::cos(a) * 0.04f * size, 0, std::sin(a) * 0.04f * size};
        Vector3 facing{-side.z, 0, side.x};
        Vector3 tip = root + Vector3{side.z * 0.5f, h, -side.x * 0.5f};
        // Both faces, so a blade shows from every side.
        b.Tri(root - side, root + side, tip, facing);
        b.Tri(root - side, root + side, tip, -facing);
    }
    return Finish(m, "grass");
}

std::shared_ptr<Mesh> MeshBuilder::FromFields(std::string_view kindIn, const FieldReader& f) {
    std::string kind(kindIn);
    // Makes the kind case-insensitive. The unsigned char parameter matters because tolower is
    // undefined for negative values.
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
    if (kind == "box") return Box(f.Vec3("size", Vector3::one()));
    if (kind == "sphere") return Sphere(f.Float("radius", 0.5f), f.Int("segments", 16), f.Int("rings", 10));
    if (kind == "cylinder")
        return Cylinder(f.Float("radius", 0.5f), f.Float("height", 2.0f), f.Int("segments", 16));
    if (kind == "capsule")
        return Capsule(f.Float("radius", 0.5f), f.Float("height", 2.0f), f.Int("segments", 16));
    if (kind == "quad") return Quad(f.Float("width", 1.0f), f.Float("height", 1.0f));
    if (kind == "plane") return Plane(f.Float("width", 10.0f), f.Float("depth", 10.0f));
    if (kind == "ring")
        return Ring(f.Float("innerRadius", 0.4f), f.Float("outerRadius", 0.5f), f.Int("segments", 32));
    if (kind == "polygon") {
        std::vector<Vector2> outline;
        // Points come as 3D vectors, of which only x and z are used; the height is the separate
        // field "y".
        for (Vector3 p : f.Vec3s("points")) outline.push_back({p.x, p.z});
        return Polygon(outline, f.Float("y", 0.0f), f.Ints("triangles"));
    }
    if (kind == "germ")
        return Germ(f.Float("radius", 0.5f), f.Int("spikes", 14), f.Float("spikeLength", 0.35f));
    if (kind == "stone") return Stone(f.Float("radius", 0.5f), static_cast<unsigned>(f.Int("seed", 1)));
    if (kind == "star")
        return Star(f.Float("outerRadius", 0.5f), f.Float("innerRadius", 0.22f), f.Float("thickness", 0.15f));
    if (kind == "fence") return Fence(f.Float("length", 2.0f), f.Float("height", 1.0f));
    if (kind == "groundtile") return GroundTile(f.Float("size", 1.0f), f.Float("thickness", 0.1f));
    if (kind == "sand")
        return Sand(f.Float("width", 20.0f), f.Float("depth", 20.0f), f.Float("cell", 0.5f),
                    static_cast<unsigned>(f.Int("seed", 1)));
    // lawnY and bankTop both default to 0, so no bank is built unless the fields raise bankTop
    // above the lawn.
    if (kind == "meadow")
        return Meadow(f.Float("width", 80.0f), f.Float("depth", 80.0f), f.Float("holeWidth", 24.0f),
                      f.Float("holeDepth", 24.0f), static_cast<unsigned>(f.Int("seed", 1)),
                      f.Float("lawnY", 0.0f), f.Float("bankTop", 0.0f),
                      f.ColorValue("bank", Color(1.6f, 0.75f, 1.3f)));
    if (kind == "snakehead")
        return SnakeHead(f.Float("radius", 0.5f), f.ColorValue("mouth", Color(0.3f, 0.1f, 0.15f)),
                         f.ColorValue("cheek", Color(1.8f, 0.8f, 1.6f)));
    if (kind == "grass")
        return Grass(f.Float("size", 1.0f), f.Int("blades", 12), static_cast<unsigned>(f.Int("seed", 1)));
    // An unknown kind gives null rather than an empty mesh, so callers have to check.
    return nullptr;
}

}  // namespace engine
