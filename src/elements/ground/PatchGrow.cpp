#include "elements/ground/PatchGrow.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraController.h"

namespace {

using engine::Vector2;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 1e-12f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector2 q{a.x + ab.x * t - p.x, a.y + ab.y * t - p.y};
    return std::sqrt(q.x * q.x + q.y * q.y);
}

float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// A stable pseudo-random shade per world spot, so the mottling does not crawl as the grass grows.
float Mottle(Vector2 p) {
    const float n = std::sin(p.x * 1.7f + std::sin(p.y * 0.9f) * 2.0f) * std::cos(p.y * 1.3f - p.x * 0.4f);
    return 0.5f * n + 0.5f * std::sin(p.x * 4.1f + p.y * 3.3f) * 0.35f;
}

/// The one burst system all patches share (made on first use, reused after).
struct FillBurstSlot {
    engine::Ref<engine::ParticleSystem> system;
};

}  // namespace

std::vector<float> PatchGrow::BuildGrass(engine::Mesh& mesh, Vector2 scale, float edgeWidth) {
    std::vector<float> distance;
    const std::size_t n = mesh.vertices.size();
    if (n < 3 || mesh.indices.size() < 3 || scale.x == 0 || scale.y == 0) return distance;
    // The outline in world units, in the order the loop ran.
    std::vector<Vector2> outline(n);
    for (std::size_t i = 0; i < n; ++i)
        outline[i] = {mesh.vertices[i].position.x * scale.x, mesh.vertices[i].position.y * scale.y};
    auto edgeDistance = [&](Vector2 p) {
        float d = 1e30f;
        for (std::size_t i = 0; i < n; ++i)
            d = std::min(d, SegmentDistance(p, outline[i], outline[(i + 1) % n]));
        return d;
    };
    const std::vector<std::uint32_t> tris = mesh.indices;
    const float orientation =
        Cross(outline[tris[1]] - outline[tris[0]], outline[tris[2]] - outline[tris[0]]) >= 0 ? 1.0f : -1.0f;

    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    auto add = [&](Vector2 p, float d) {
        engine::MeshVertex v;
        v.position = {p.x / scale.x, p.y / scale.y, 0.0f};
        v.normal = {0.0f, 0.0f, -1.0f};
        v.uv = {p.x, p.y};
        vertices.push_back(v);
        distance.push_back(d);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    };
    // Each triangle is cut into a lattice fine enough (about 0.9 units) for the front of the
    // growing grass to show as a curve, with a bound so a huge loop stays cheap.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vector2 a = outline[tris[t]], b = outline[tris[t + 1]], c = outline[tris[t + 2]];
        auto length = [](Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); };
        const float longest = std::max({length(b - a), length(c - b), length(a - c)});
        const int steps = std::clamp(static_cast<int>(std::ceil(longest / 0.9f)), 1, 12);
        std::vector<std::uint32_t> lattice;
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; i + j <= steps; ++j) {
                const float u = static_cast<float>(i) / steps, w = static_cast<float>(j) / steps;
                const Vector2 p{a.x + (b.x - a.x) * u + (c.x - a.x) * w,
                                a.y + (b.y - a.y) * u + (c.y - a.y) * w};
                lattice.push_back(add(p, edgeDistance(p)));
            }
        }
        auto at = [&](int i, int j) {
            // Row i holds steps + 1 - i points.
            int index = 0;
            for (int r = 0; r < i; ++r) index += steps + 1 - r;
            return lattice[static_cast<std::size_t>(index + j)];
        };
        for (int i = 0; i < steps; ++i) {
            for (int j = 0; i + j < steps; ++j) {
                indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
                if (i + j + 1 < steps)
                    indices.insert(indices.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        }
    }
    // The soft rim: a band outside the loop from full grass to nothing.
    float area = 0.0f;
    for (std::size_t i = 0; i < n; ++i) area += Cross(outline[i], outline[(i + 1) % n]);
    const float outward =
        area >= 0 ? 1.0f : -1.0f;  // the right-hand normal points out of a counter-clockwise loop
    std::vector<std::uint32_t> inner(n), outer(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        auto normalOf = [&](Vector2 from, Vector2 to) {
            Vector2 e = to - from;
            const float len = std::max(std::sqrt(e.x * e.x + e.y * e.y), 1e-6f);
            return Vector2{e.y / len * outward, -e.x / len * outward};
        };
        const Vector2 n0 = normalOf(prev, here), n1 = normalOf(here, next);
        Vector2 m{n0.x + n1.x, n0.y + n1.y};
        const float len = std::sqrt(m.x * m.x + m.y * m.y);
        m = len > 1e-4f ? Vector2{m.x / len, m.y / len} : n1;
        // A sharp corner would throw the rim far out; its mitre is capped at twice the width.
        const float cosHalf = std::max(m.x * n1.x + m.y * n1.y, 0.5f);
        inner[i] = add(here, 0.0f);
        outer[i] = add({here.x + m.x * edgeWidth / cosHalf, here.y + m.y * edgeWidth / cosHalf}, -edgeWidth);
    }
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector2 pa{vertices[a].uv}, pb{vertices[b].uv}, pc{vertices[c].uv};
        if ((Cross(pb - pa, pc - pa) >= 0 ? 1.0f : -1.0f) != orientation) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        tri(inner[i], outer[i], outer[j]);
        tri(inner[i], outer[j], inner[j]);
    }
    mesh.vertices = std::move(vertices);
    mesh.indices = std::move(indices);
    mesh.name = "grass_patch";
    mesh.MarkChanged();
    return distance;
}

void PatchGrow::Paint(engine::Mesh& mesh, const std::vector<float>& distance, float maxDistance,
                      float progress) {
    constexpr float kFront = 0.7f;  // width of the blend at the growing front, world units
    const float front = progress * (maxDistance + kFront);
    const std::size_t n = std::min(mesh.vertices.size(), distance.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float d = distance[i];
        engine::MeshVertex& v = mesh.vertices[i];
        const float shade = 1.0f + 0.09f * Mottle(v.uv);
        // New grass is lighter at its edge, where the loop ran.
        const float lip = d >= 0 ? 0.12f * (1.0f - SmoothStep(0.0f, 0.6f, d)) : 0.12f;
        // Grown where the front has passed; the rim's outer side is always clear, so the edge
        // fades into the sand over the rim's width.
        const float alpha = d < 0 ? 0.0f : 1.0f - SmoothStep(front - kFront, front, d);
        // A bright band rides on the front while it grows.
        const float glow =
            progress < 1.0f ? 0.35f * std::max(0.0f, 1.0f - std::fabs(d - (front - kFront * 0.5f)) / kFront)
                            : 0.0f;
        const float k = shade + lip + glow;
        v.color = engine::Color(k, k, k * (1.0f - 0.5f * glow), alpha);
    }
    mesh.MarkChanged();
}

float PatchGrow::progress() const {
    return growTime > 0 ? std::clamp(_elapsed / growTime, 0.0f, 1.0f) : 1.0f;
}

void PatchGrow::Start() {
    // The look costs nothing where nothing is drawn.
    if (!engine::Window::Exists()) SetEnabled(false);
}

void PatchGrow::Begin() {
    _begun = true;
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->indices.empty()) {
        SetEnabled(false);
        return;
    }
    // The template's polygon is shared; the grass is this patch's own.
    auto grass = std::make_shared<engine::Mesh>(*filter->mesh);
    const engine::Vector3 s = transform().localScale();
    _distance = BuildGrass(*grass, {s.x, s.y}, edgeWidth);
    if (_distance.empty()) {
        SetEnabled(false);
        return;
    }
    _maxDistance = *std::max_element(_distance.begin(), _distance.end());
    filter->mesh = grass;
    _elapsed = 0.0f;
    _growing = true;
    Paint(*grass, _distance, _maxDistance, 0.0f);
    Burst();
    if (punchDistance > 0) {
        if (engine::Camera* camera = engine::Camera::main()) {
            if (auto* controller = camera->GetComponent<NorkCore::CameraController>())
                controller->Punch(camera->transform().up() * -punchDistance, punchTime);
        }
    }
}

void PatchGrow::Update() {
    // The patch's polygon is handed over after the copy is made (and may be started), so the
    // grass is built on the first frame it is drawn.
    if (!_begun) Begin();
    if (!_growing) return;
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;
    _elapsed += engine::Time::deltaTime();
    const float p = progress();
    Paint(*filter->mesh, _distance, _maxDistance, p);
    if (p >= 1.0f) {
        _growing = false;
        SetEnabled(false);
    }
}

void PatchGrow::Burst() {
    if (burstEffect.empty() || burstPerPoint <= 0 || !engine::Resources::Exists(burstEffect)) return;
    auto& slot = engine::Context::Current().Service<FillBurstSlot>();
    if (!slot.system) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(burstEffect));
        if (!go) return;
        slot.system = go->GetComponent<engine::ParticleSystem>();
        if (!slot.system) return;
    }
    engine::ParticleSystem& ps = *slot.system;
    auto* filter = GetComponent<engine::MeshFilter>();
    // Along the loop's edge: the rim's inner corners (every inner vertex at distance 0).
    std::vector<engine::Vector3> edge;
    for (std::size_t i = 0; i < _distance.size(); ++i) {
        if (_distance[i] == 0.0f)
            edge.push_back(transform().TransformPoint(filter->mesh->vertices[i].position));
    }
    const std::size_t stride = std::max<std::size_t>(1, edge.size() / 28);
    for (std::size_t i = 0; i < edge.size(); i += stride)
        ps.EmitAt(edge[i] + engine::Vector3{0, 0.15f, 0}, burstPerPoint);
}
