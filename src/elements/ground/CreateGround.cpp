/*
 * Turns a polygon of world points into a patch object. CreateBrush divides the points by
 * levelSize, has CreateMesh triangulate them, puts the mesh on a copy of a template and scales the
 * copy by the same levelSize. CreateGreen and CreateThunder only choose the polygon and the
 * template. The shared instance sits in a slot of the current engine context, and a size given to
 * Restart applies to patches made after it.
 */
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
    // Both sides are divisors below, so a level with a zero side gets no patch.
    if (levelSize.x == 0 || levelSize.y == 0) return nullptr;
    std::vector<engine::Vector2> flat;
    flat.reserve(points.size());
    // Height is dropped. On a 26 x 26 level the point (13, 0, -6.5) becomes (0.5, -0.25), and the
    // object's scale of 26 brings it back to 13 and -6.5.
    for (const engine::Vector3& p : points) flat.emplace_back(p.x / levelSize.x, p.z / levelSize.y);
    auto mesh = CreateMesh::CreatMeshByPoints(flat);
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
