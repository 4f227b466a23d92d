#include "engine/scene/GameObject.h"

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StructureVersion.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : _scene(&scene), _name(std::move(name)) {
    _transform = transform.get();
    transform->_gameObject = this;
    // Transforms (RectTransform too) override no frame or visibility callback.
    static_assert(FrameCallbacksOf<Transform>() == 0);
    transform->_frameCallbacks = 0;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform, added first, goes last.
    if (!_components.empty()) StructureVersion::Bump();
    while (!_components.empty()) {
        ForgetLookups();
        _components.pop_back();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    StructureVersion::Bump();
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = _transform->parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;
    // The cached state of the whole subtree changes first, so every callback below (which may
    // look anywhere in it) sees the new state; a descendant that is inactive itself stays off.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_activeInHierarchy = now;
        for (Transform* child : g->_transform->children()) {
            if (child->gameObject()._activeSelf) stack.push_back(&child->gameObject());
        }
    }
    // Then the callbacks, parent first. Children are read after a parent's callbacks, so objects
    // those make are visited too; a callback may change the state again, hence the re-checks.
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g != this && !g->_activeSelf) continue;
        if (g->_destroyQueued && now) continue;
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_destroyQueued) continue;
            if (now) {
                if (!c->_awoken) {
                    c->_awoken = true;
                    _scene->RegisterAwoken(*c);
                    c->Awake();
                }
                if (c->_enabled && !c->_enabledCalled && g->_activeInHierarchy) _scene->EnableComponent(*c);
            } else {
                if (c->_enabledCalled) _scene->DisableComponent(*c);
                RoutineScheduler::StopAllOwnedBy(c);
            }
        }
        const auto& kids = g->_transform->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    ForgetLookups();
    StructureVersion::Bump();
    if (_activeInHierarchy && !_destroyQueued) {
        c._awoken = true;
        _scene->RegisterAwoken(c);
        c.Awake();
        if (c._enabled && !c._enabledCalled && _activeInHierarchy) _scene->EnableComponent(c);
    }
    return c;
}

}  // namespace engine
