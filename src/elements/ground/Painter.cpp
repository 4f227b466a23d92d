/*
 * Parents patches under a pivot transform and gives each a higher draw order than the one before.
 * CreatePainter copies a template or builds a bare painter, Awake finds the pivot, and AddBrush
 * places a patch and steps depth, which feeds the draw order and not the position. Clear leaves
 * depth alone, so orders go on rising.
 */
#include "elements/ground/Painter.h"

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
/// Where every patch lies along the pivot's z: where the first one lay when each patch was raised
/// above the one before.
constexpr float kPatchDepth = -0.02f;
}  // namespace

Painter* Painter::CreatePainter() {
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists("Painter")) go = engine::Instantiate(engine::Resources::Load("Painter"));
    if (go && go->GetComponent<Painter>()) return go->GetComponent<Painter>();
    if (go) {
        engine::Log::Error("Painter.json: the template carries no Painter component");
        // Removes the unusable copy at once, so it does not stay in the scene beside the bare
        // painter built below.
        go->scene().DestroyImmediate(go);
    } else {
        engine::Log::Error("Painter.json: missing; patches are laid flat under a bare painter");
    }
    auto& bare = engine::Context::Current().scene().CreateGameObject("Painter");
    auto& pivot = bare.scene().CreateGameObject("brushPivot", &bare.transform());
    // The quarter turn about x lays the pivot's x-y plane on the ground, the plane in which
    // CreateMesh builds its patches.
    pivot.transform().SetLocalEulerAngles({90, 0, 0});
    pivot.transform().SetLocalPosition({0, 0.01f, 0});
    // The component is added last so that Awake, whenever it runs, finds the child by the default
    // brushPivotPath.
    return &bare.AddComponent<Painter>();
}

void Painter::Awake() {
    if (brushPivot) return;
    engine::Transform* pivot = transform().Find(brushPivotPath);
    if (!pivot) {
        engine::Log::Error("Painter: no child \"{}\"; patches go under the painter itself", brushPivotPath);
        pivot = &transform();
    }
    brushPivot = pivot;
}

void Painter::AddBrush(engine::GameObject& brush, engine::Vector3 localPosition,
                       engine::Quaternion localRotation) {
    if (!brushPivot) Awake();
    // From the default -0.01 the first patch gets -0.02 and order 2, the next -0.03 and order 3.
    // Repeated steps gather float error, so the order is rounded; truncating could give two
    // patches the same one.
    depth -= 0.01f;
    brush.transform().SetParent(brushPivot.Get(), false);
    brush.transform().SetLocalPosition({localPosition.x, localPosition.y, kPatchDepth});
    brush.transform().SetLocalRotation(localRotation);
    // Patches lie in one plane and write no depth (their materials), so the draw order alone
    // puts a later patch over an earlier one.
    const int order = static_cast<int>(std::lround(-depth / 0.01f));
    for (engine::RendererComponent* r : brush.GetComponentsInChildren<engine::RendererComponent>(true))
        r->sortingOrder = order;
}

void Painter::Clear() {
    engine::Transform* pivot = brushPivot.Get();
    if (!pivot) return;
    // Loops over a copy, so the walk does not depend on the pivot's own list staying unchanged
    // while children are destroyed.
    std::vector<engine::Transform*> children = pivot->children();
    for (engine::Transform* child : children) gameObject().scene().Destroy(&child->gameObject());
}

int Painter::BrushCount() const {
    engine::Transform* pivot = brushPivot.Get();
    if (!pivot) return 0;
    int n = 0;
    // A child queued for destruction can still be listed under the pivot, so it is left out and
    // the count is right straight after Clear.
    for (engine::Transform* child : pivot->children()) n += child->gameObject().IsDestroyQueued() ? 0 : 1;
    return n;
}
