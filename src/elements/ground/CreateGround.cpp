#include "elements/ground/CreateGround.h"

#include "elements/ground/CreateMesh.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
struct CreateGroundSlot {
    engine::Ref<CreateGround> instance;
};

/// The part of `polygon` inside the square [-0.5, 0.5] x [-0.5, 0.5] (the arena in level units),
/// clipped edge by edge; the points keep their order, and a polygon wholly inside comes back as it was.
std::vector<engine::Vector2> ClipToArena(std::vector<engine::Vector2> polygon) {
    constexpr float kHalf = 0.5f;
    for (int edge = 0; edge < 4 && !polygon.empty(); ++edge) {
        const int axis = edge % 2;
        const float sign = edge < 2 ? 1.0f : -1.0f;  // x <= 0.5, z <= 0.5, then x >= -0.5, z >= -0.5
        auto inside = [&](engine::Vector2 p) { return sign * (axis == 0 ? p.x : p.y) <= kHalf; };
        auto cross = [&](engine::Vector2 a, engine::Vector2 b) {
            const float da = sign * (axis == 0 ? a.x : a.y) - kHalf,
                        db = sign * (axis == 0 ? b.x : b.y) - kHalf;
            const float t = da / (da - db);
            return engine::Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        std::vector<engine::Vector2> out;
        out.reserve(polygon.size() + 2);
        engine::Vector2 prev = polygon.back();
        for (engine::Vector2 cur : polygon) {
            if (inside(cur)) {
                if (!inside(prev)) out.push_back(cross(prev, cur));
                out.push_back(cur);
            } else if (inside(prev)) {
                out.push_back(cross(prev, cur));
            }
            prev = cur;
        }
        polygon = std::move(out);
    }
    return polygon;
}
}  // namespace

CreateGround* CreateGround::Instance() {
    return engine::Context::Current().Service<CreateGroundSlot>().instance.Get();
}

CreateGround& CreateGround::CreateGroundTools() {
    auto& slot = engine::Context::Current().Service<CreateGroundSlot>();
    if (slot.instance) return *slot.instance;
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists("CreateGround"))
        go = engine::Instantiate(engine::Resources::Load("CreateGround"));
    if (!go) {
        engine::Log::Error("CreateGround.json: missing or broken; ground patches are not drawn");
        go = &engine::Context::Current().scene().CreateGameObject("CreateGround");
    }
    CreateGround* tools = go->GetComponent<CreateGround>();
    // A component added here has no templates set, so CreateBrush returns null until demoGreen and
    // demoThunder are assigned.
    if (!tools) tools = &go->AddComponent<CreateGround>();
    slot.instance = tools;
    return *tools;
}

void CreateGround::Restart(float sizeX, float sizeZ) {
    // The y member holds the extent along z, which is why CreateBrush divides p.z by it.
    levelSize = {sizeX, sizeZ};
}

engine::GameObject* CreateGround::CreateGreen(const std::vector<engine::Vector3>& points) {
    return CreateBrush(points, demoGreen);
}

engine::GameObject* CreateGround::CreateThunder(engine::Vector3 pos) {
    // The corners run round the square in order, as an outline must. For pos (10, 0, 5) they span
    // x 8 to 12 and z 3 to 7.
    std::vector<engine::Vector3> square = {pos + engine::Vector3{-2, 0, -2}, pos + engine::Vector3{-2, 0, 2},
                                           pos + engine::Vector3{2, 0, 2}, pos + engine::Vector3{2, 0, -2}};
    return CreateBrush(square, demoThunder);
}

engine::GameObject* CreateGround::CreateBrush(const std::vector<engine::Vector3>& points,
                                              const std::shared_ptr<const engine::Template>& prefab) {
    if (!prefab) return nullptr;
    if (levelSize.x == 0 || levelSize.y == 0) return nullptr;
    std::vector<engine::Vector2> flat;
    flat.reserve(points.size());
    for (const engine::Vector3& p : points) flat.emplace_back(p.x / levelSize.x, p.z / levelSize.y);
    // A scorch mark struck by the fence would reach past it onto the lawn; nothing is painted
    // outside the arena.
    auto mesh = CreateMesh::CreatMeshByPoints(ClipToArena(std::move(flat)));
    if (mesh->indices.empty()) return nullptr;  // fewer than three points or no area: nothing to paint
    engine::GameObject* go = engine::Instantiate(prefab);
    if (!go) return nullptr;
    auto* filter = go->GetComponent<engine::MeshFilter>();
    if (!filter) filter = &go->AddComponent<engine::MeshFilter>();
    filter->mesh = mesh;
    // The mesh is in level-relative units; scaling by the current arena size (not a size fixed in
    // the template) makes the patch cover the loop in arenas of every size.
    go->transform().SetLocalScale({levelSize.x, levelSize.y, prefab->scale().z});
    go->SetActive(true);
    return go;
}
