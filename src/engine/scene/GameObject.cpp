#include "engine/scene/GameObject.h"

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : _scene(&scene), _name(std::move(name)) {
    _transform = transform.get();
    transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform, added first, goes last.
    while (!_components.empty()) _components.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        if (!t->gameObject()._activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool wasActive = activeInHierarchy();
    _activeSelf = active;
    ApplyActiveChange(wasActive);
}

void GameObject::ApplyActiveChange(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Walk the subtree parent first; a descendant that is inactive itself does not change.
    std::vector<GameObject*> stack{this};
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
                if (c->_enabled && !c->_enabledCalled && g->activeInHierarchy()) {
                    c->_enabledCalled = true;
                    c->OnEnable();
                    if (!c->_started) _scene->QueueStart(*c);
                }
            } else {
                if (c->_enabledCalled) {
                    c->_enabledCalled = false;
                    c->OnDisable();
                }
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
    if (activeInHierarchy() && !_destroyQueued) {
        c._awoken = true;
        _scene->RegisterAwoken(c);
        c.Awake();
        if (c._enabled && !c._enabledCalled && activeInHierarchy()) {
            c._enabledCalled = true;
            c.OnEnable();
            _scene->QueueStart(c);
        }
    }
    return c;
}

}  // namespace engine
