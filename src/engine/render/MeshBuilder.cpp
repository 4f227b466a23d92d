#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/assets/FieldReader.h"

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

/// Accumulates triangles; each is turned to face `outward`.
struct Builder {
    Mesh& mesh;
    Color color = Color::white();

    void Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
        auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (Vector3 p : {a, b, c}) mesh.vertices.push_back({p, {}, {p.x, p.z}, color});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
    /// A triangle facing away from `center`.
    void TriFrom(Vector3 a, Vector3 b, Vector3 c, Vector3 center) {
        Tri(a, b, c, (a + b + c) / 3.0f - center);
    }
    void QuadFrom(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 center) {
        TriFrom(a, b, c, center);
        TriFrom(a, c, d, center);
    }
    void Box(Vector3 center, Vector3 size) {
        Vector3 h = size * 0.5f;
        Vector3 p[8];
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
        Vector3 side = std::fabs(dir.y) < 0.9f ? Vector3::Cross(dir, Vector3::up()).normalized()
                                               : Vector3::Cross(dir, Vector3::right()).normalized();
        Vector3 other = Vector3::Cross(dir, side);
        Vector3 tip = base + dir * length;
        Vector3 mid = base + dir * (length * 0.3f);
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            Vector3 p0 = base + (side * std::cos(a0) + other * std::sin(a0)) * radius;
            Vector3 p1 = base + (side * std::cos(a1) + other * std::sin(a1)) * radius;
            TriFrom(p0, p1, tip, mid);
        }
    }
};

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->MakeFlat();
    return m;
}

Vector3 SpherePoint(float radius, int ring, int rings, int seg, int segments) {
    float theta = kPi * ring / rings;
    float phi = 2 * kPi * seg / segments;
    return {radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
            radius * std::sin(theta) * std::sin(phi)};
}

/// `yGap` pulls the two halves apart along y (the ends of a capsule).
void AddSphere(Builder& b, Vector3 center, float radius, int segments, int rings, float yGap = 0.0f) {
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vector3 p[4] = {SpherePoint(radius, r, rings, s, segments),
                            SpherePoint(radius, r + 1, rings, s, segments),
                            SpherePoint(radius, r + 1, rings, s + 1, segments),
                            SpherePoint(radius, r, rings, s + 1, segments)};
            // Upper bands move up, lower bands down; the equator ring exists once in each half.
            Vector3 shift{0, r < rings / 2 ? yGap : -yGap, 0};
            for (auto& q : p) q = center + q + shift;
            Vector3 inner = center + shift;
            // The first and last bands meet at a pole: one of their two triangles is empty.
            if (r != rings - 1) b.TriFrom(p[0], p[1], p[2], inner);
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
        b.QuadFrom(p0 + Vector3{0, -h, 0}, p1 + Vector3{0, -h, 0}, p1 + Vector3{0, h, 0},
                   p0 + Vector3{0, h, 0}, {});
        b.Tri({0, h, 0}, p0 + Vector3{0, h, 0}, p1 + Vector3{0, h, 0}, Vector3::up());
        b.Tri({0, -h, 0}, p0 + Vector3{0, -h, 0}, p1 + Vector3{0, -h, 0}, Vector3::down());
    }
    return Finish(m, "cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    segments = std::max(segments, 4);
    int rings = segments / 2 + (segments / 2) % 2;  // even, so a ring sits on the equator
    float gap = std::max(0.0f, height * 0.5f - radius);
    AddSphere(b, {}, radius, segments, rings, gap);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)},
            p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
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
    for (auto& v : m->vertices) v.uv = {v.position.x / width + 0.5f, v.position.z / depth + 0.5f};
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Ring(float innerRadius, float outerRadius, int segments) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    segments = std::max(3, segments);
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vector3 i0 = d0 * innerRadius, i1 = d1 * innerRadius, o0 = d0 * outerRadius, o1 = d1 * outerRadius;
        b.Tri(i0, o0, o1, Vector3::up());
        if (innerRadius > 0) b.Tri(i0, o1, i1, Vector3::up());
    }
    Finish(m, "ring");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Polygon(const std::vector<Vector2>& outline, float y,
                                           const std::vector<int>& triangles) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    auto at = [&](int i) { return Vector3{outline[i].x, y, outline[i].y}; };
    const int n = static_cast<int>(outline.size());
    if (!triangles.empty()) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            int a = triangles[i], c = triangles[i + 1], d = triangles[i + 2];
            if (a < 0 || c < 0 || d < 0 || a >= n || c >= n || d >= n) continue;
            b.Tri(at(a), at(c), at(d), Vector3::up());
        }
    } else {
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
        float yy = 1.0f - 2.0f * (i + 0.5f) / spikes;
        float r = std::sqrt(std::max(0.0f, 1.0f - yy * yy));
        Vector3 dir{std::cos(golden * i) * r, yy, std::sin(golden * i) * r};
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
    std::vector<float> k((rings + 1) * (segments + 1));
    for (auto& v : k) v = jitter(rng);
    for (int s = 0; s <= segments; ++s)
        k[s] = k[0], k[rings * (segments + 1) + s] = k[rings * (segments + 1)];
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
        float a = kPi * 0.5f + kPi * i / 5.0f;
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        rim.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    Vector3 front{0, 0, -hz}, back{0, 0, hz};
    for (int i = 0; i < 10; ++i) {
        Vector3 p0 = rim[i], p1 = rim[(i + 1) % 10];
        b.Tri(front, p0, p1, Vector3::back() + (p0 + p1) * 0.1f);
        b.Tri(back, p0, p1, Vector3::forward() + (p0 + p1) * 0.1f);
    }
    return Finish(m, "star");
}

std::shared_ptr<Mesh> MeshBuilder::Fence(float length, float height) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    float post = std::min(0.2f, length * 0.1f);
    float half = length * 0.5f;
    b.Box({-half + post * 0.5f, height * 0.5f, 0}, {post, height, post});
    b.Box({half - post * 0.5f, height * 0.5f, 0}, {post, height, post});
    b.Box({0, height * 0.75f, 0}, {length, height * 0.12f, post * 0.5f});
    b.Box({0, height * 0.35f, 0}, {length, height * 0.12f, post * 0.5f});
    return Finish(m, "fence");
}

std::shared_ptr<Mesh> MeshBuilder::GroundTile(float size, float thickness) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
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
        Vector3 root{pos(rng), 0, pos(rng)};
        float a = ang(rng), h = tall(rng) * size;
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
    if (kind == "grass")
        return Grass(f.Float("size", 1.0f), f.Int("blades", 12), static_cast<unsigned>(f.Int("seed", 1)));
    return nullptr;
}

}  // namespace engine
