/*
 * Ties a drawable component to its material, to the current renderer list and to visibility
 * callbacks. It is listed only while active and enabled, and disabling goes through the same path
 * as culling, so a visible renderer still reports becoming invisible.
 */
#include "engine/render/RendererComponent.h"

#include "engine/render/RenderLists.h"
#include "engine/scene/GameObject.h"

namespace engine {

Material& RendererComponent::material() {
    if (!_material) {
        _material = std::make_shared<Material>(ShaderKind::Lit);
        _ownsMaterial = true;
    } else if (!_ownsMaterial) {
        // First write access to a shared material: later calls find the flag set and return this
        // same copy.
        _material = std::make_shared<Material>(*_material);
        _ownsMaterial = true;
    }
    return *_material;
}

// A member-wise copy also copies the pointer and the ownership flag, so without this two renderers
// could both edit one owned material.
void RendererComponent::SeparateCopiedMaterial() {
    if (_material && (_ownsMaterial || !Material::IsLoaded(_material.get())))
        _material = std::make_shared<Material>(*_material);
}

void RendererComponent::SetVisibleFromCulling(bool visible) {
    if (visible == _visible) return;
    // Stored before the callbacks run, so a nested call with the same state returns at once.
    _visible = visible;
    Ref<GameObject> owner(&gameObject());
    // Copy the list: a callback may add components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject().components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // An earlier callback may have destroyed this component or the whole object.
        if (!c || !owner) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

void RendererComponent::OnDisable() {
    SetVisibleFromCulling(false);
}

void RendererComponent::OnActiveAndEnabledChanged(bool now) {
    auto& list = RenderLists::Current().renderers;
    if (now) {
        list.Add(*this);
    } else {
        list.Remove(*this);
    }
}

}  // namespace engine
