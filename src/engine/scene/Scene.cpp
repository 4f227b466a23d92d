#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/routines/RoutineScheduler.h"

namespace engine {

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    return CreateGameObject(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject& Scene::CreateGameObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent,
                                    bool active) {
    Transform* t = transform.get();
    _objects.push_back(
        std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform))));
    GameObject& go = *_objects.back();
    go._activeSelf = false;
    if (parent) {
        t->_parent = parent;
        parent->_children.push_back(t);
        parent->OnTransformChanged();
    } else {
        AddRoot(t);
    }
    if (active) {
        go._activeSelf = true;
        go.ApplyActiveChange(false);
    }
    return go;
}

void Scene::AddRoot(Transform* t, int index) {
    if (index < 0 || index >= static_cast<int>(_roots.size())) {
        _roots.push_back(t);
    } else {
        _roots.insert(_roots.begin() + index, t);
    }
}

void Scene::RemoveRoot(Transform* t) {
    auto it = std::find(_roots.begin(), _roots.end(), t);
    if (it != _roots.end()) _roots.erase(it);
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (Transform* t : _roots) out.push_back(&t->gameObject());
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    for (const auto& o : _objects) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (Transform* r : _roots) {
            if (r->gameObject().name() != rootName) continue;
            Transform* t = r->Find(path.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (const auto& o : _objects) {
        if (o->name() == nameOrPath && !o->_destroyQueued && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : _objects) {
        if (o->tag() == tag && !o->_destroyQueued && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects) {
        if (o->tag() == tag && !o->_destroyQueued && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

void Scene::RegisterAwoken(Component& c) {
    _live.emplace_back(&c);
}

void Scene::QueueStart(Component& c) {
    _pendingStart.emplace_back(&c);
}

void Scene::RunStarts() {
    // Start may create objects whose components are due as well, so the list can grow while we walk it.
    std::vector<Ref<Component>> waiting;
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        if (!c || c->_started || c->_destroyQueued) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->_started = true;
        c->Start();
    }
    _pendingStart = std::move(waiting);
}

template <typename F>
void Scene::Dispatch(F&& call) {
    const std::size_t n = _live.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _live[i].Get();
        if (!c) continue;
        if (c->_started && !c->_destroyQueued && c->_enabledCalled) call(*c);
    }
}

void Scene::DispatchFixedUpdate() {
    Dispatch([](Component& c) { c.FixedUpdate(); });
}

void Scene::DispatchUpdate() {
    Dispatch([](Component& c) { c.Update(); });
}

void Scene::DispatchLateUpdate() {
    Dispatch([](Component& c) { c.LateUpdate(); });
}

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
    const std::size_t n = _live.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = _live[i].Get(); c && !c->_destroyQueued) fn(*c);
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyQueued) return;
    object->_destroyQueued = true;
    _destroyObjects.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Destroy(&component->gameObject());
        return;
    }
    if (component->_destroyQueued) return;
    component->_destroyQueued = true;
    _destroyComponents.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(*object);
}

void Scene::DestroyImmediate(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        DestroyNow(component->gameObject());
        return;
    }
    DestroyComponentNow(*component);
}

void Scene::FlushDestroyed() {
    // Destroys issued by OnDestroy handlers are applied in the same flush.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        auto comps = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& r : comps) {
            if (Component* c = r.Get()) DestroyComponentNow(*c);
        }
        auto objs = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& r : objs) {
            if (GameObject* g = r.Get()) DestroyNow(*g);
        }
    }
    if (_deadInLive > 64 && _deadInLive * 4 > _live.size()) {
        std::erase_if(_live, [](const Ref<Component>& r) { return !r; });
        _deadInLive = 0;
    }
}

void Scene::DestroyComponentNow(Component& c) {
    c._destroyQueued = true;
    if (c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
    if (c._awoken) c.OnDestroy();
    GameObject& g = c.gameObject();
    auto it = std::find_if(g._components.begin(), g._components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != g._components.end()) {
        if (c._awoken) ++_deadInLive;
        g._components.erase(it);
    }
}

void Scene::DestroyNow(GameObject& root) {
    // Collect the subtree parent first, then disable everything before any OnDestroy runs.
    std::vector<GameObject*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->_destroyQueued = true;
        for (Transform* c : subtree[i]->_transform->children()) subtree.push_back(&c->gameObject());
    }
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            c->_destroyQueued = true;
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
        }
    }
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken) {
                c->_awoken = false;
                ++_deadInLive;
                c->OnDestroy();
            }
        }
    }
    GameObject* g = refs.front().Get();
    if (!g) return;
    g->_transform->DetachFromParent();
    // Delete children before parents so no transform outlives the one it points to.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* obj = it->Get();
        if (!obj) continue;
        obj->_transform->_children.clear();
        obj->_transform->_parent = nullptr;
        auto pos = std::find_if(_objects.begin(), _objects.end(),
                                [&](const std::unique_ptr<GameObject>& p) { return p.get() == obj; });
        if (pos != _objects.end()) _objects.erase(pos);
    }
}

void Scene::Clear() {
    if (_clearing) return;
    _clearing = true;
    while (!_roots.empty()) DestroyNow(_roots.back()->gameObject());
    _objects.clear();
    _live.clear();
    _pendingStart.clear();
    _destroyObjects.clear();
    _destroyComponents.clear();
    _deadInLive = 0;
    _clearing = false;
}

}  // namespace engine
