#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/StructureVersion.h"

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
    go._sceneIndex = _objects.size() - 1;
    go._activeSelf = false;
    if (parent) {
        t->_parent = parent;
        parent->_children.push_back(t);
        StructureVersion::Bump();
        parent->OnTransformChanged();
    } else {
        AddRoot(t);
    }
    if (active) {
        go._activeSelf = true;
        go.RefreshActive();
    }
    return go;
}

void Scene::AddRoot(Transform* t, int index) {
    // A negative index means append, as does one past the end: with three roots, 1 inserts before
    // the second, while 3 or more goes last.
    if (index < 0 || index >= static_cast<int>(_roots.size())) {
        _roots.push_back(t);
    } else {
        _roots.insert(_roots.begin() + index, t);
    }
}

void Scene::RemoveRoot(Transform* t) {
    // From the back: teardown removes the last root, and recent roots go first most often.
    auto it = std::find(_roots.rbegin(), _roots.rend(), t);
    // A reverse iterator's base() points one element further on, so it is advanced first to make
    // base() name the found element itself.
    if (it != _roots.rend()) _roots.erase(std::next(it).base());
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
    for (const auto& o : _objects) {
        if (o) out.push_back(o.get());
    }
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
            // Roots can share a name, so a root without an active match below it does not end the
            // search; the next one is tried.
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (const auto& o : _objects) {
        // The scan follows creation order, so among active objects of the same name the oldest
        // wins.
        if (o && o->name() == nameOrPath && !o->_destroyQueued && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : _objects) {
        if (o && o->tag() == tag && !o->_destroyQueued && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects) {
        if (o && o->tag() == tag && !o->_destroyQueued && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

void Scene::RegisterAwoken(Component& c) {
    c._awakeOrder = ++_awakeCount;
}

void Scene::QueueStart(Component& c) {
    // The flag keeps a component from being queued twice when it is switched off and on again
    // before RunStarts.
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _pendingStart.emplace_back(&c);
}

void Scene::EnableComponent(Component& c) {
    // Set before the callbacks so that a DisableComponent from inside OnEnable can clear it, which
    // the check below then notices.
    c._enabledCalled = true;
    c.OnActiveAndEnabledChanged(true);
    c.OnEnable();
    if (!c._enabledCalled || c._destroyQueued) return;  // OnEnable turned it off again
    if (c._started) {
        // A component that has had its Start goes straight back on the lists; others must pass
        // through the queue, so no frame callback comes before Start.
        List(c);
    } else {
        QueueStart(c);
    }
}

void Scene::DisableComponent(Component& c) {
    c._enabledCalled = false;
    // Taken off the lists before OnDisable runs, so the handler already sees a component that gets
    // no more frame callbacks.
    Unlist(c);
    c.OnDisable();
    c.OnActiveAndEnabledChanged(false);
}

void Scene::List(Component& c) {
    if (c._listed) return;
    c._listed = true;
    // The bits pick the lists to join. Unlist tests the same bits, so they must not change while
    // the component is listed.
    if (c._frameCallbacks & kFixedUpdateCallback) _fixedUpdates.Add(c);
    if (c._frameCallbacks & kUpdateCallback) _updates.Add(c);
    if (c._frameCallbacks & kLateUpdateCallback) _lateUpdates.Add(c);
}

void Scene::Unlist(Component& c) {
    if (!c._listed) return;
    c._listed = false;
    if (c._frameCallbacks & kFixedUpdateCallback) _fixedUpdates.Remove(c);
    if (c._frameCallbacks & kUpdateCallback) _updates.Remove(c);
    if (c._frameCallbacks & kLateUpdateCallback) _lateUpdates.Remove(c);
}

void Scene::RunStarts() {
    // Start may create objects whose components are due as well, so the queue can grow while
    // we walk it.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped here can be queued again later.
        c->_startQueued = false;
        // One disabled or deactivated since it was queued is queued again by its next OnEnable.
        if (c->_started || c->_destroyQueued || !c->_enabledCalled || !c->isActiveAndEnabled()) continue;
        // Set before Start so that a component toggled off and on inside its own Start is listed
        // rather than queued for a second Start.
        c->_started = true;
        c->Start();
        // Start may have disabled the component or queued its removal; List does nothing if it is
        // already listed.
        if (c->_enabledCalled && !c->_destroyQueued) List(*c);
    }
    _pendingStart.clear();
}

void Scene::DispatchFixedUpdate() {
    _fixedUpdates.ForEach<Component>([](Component& c) { c.FixedUpdate(); });
}

void Scene::DispatchUpdate() {
    _updates.ForEach<Component>([](Component& c) { c.Update(); });
}

void Scene::DispatchLateUpdate() {
    _lateUpdates.ForEach<Component>([](Component& c) { c.LateUpdate(); });
}

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
    // Rare (focus, pause, quit): gather every awoken component and put them in awake order.
    std::vector<std::pair<std::uint64_t, Ref<Component>>> awoken;
    for (const auto& o : _objects) {
        if (!o) continue;
        for (const auto& c : o->_components) {
            if (c->_awoken && !c->_destroyQueued) awoken.emplace_back(c->_awakeOrder, c.get());
        }
    }
    std::sort(awoken.begin(), awoken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, ref] : awoken) {
        // The handlers may destroy components gathered above; those read as null or carry the flag
        // and are skipped. Components awoken during the walk are not visited.
        if (Component* c = ref.Get(); c && !c->_destroyQueued) fn(*c);
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyQueued) return;
    object->_destroyQueued = true;
    StructureVersion::Bump();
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
    component->gameObject().ForgetLookups();
    StructureVersion::Bump();
    Unlist(*component);  // no frame callbacks for the rest of its last frame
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
        // The queue is moved out so that handlers can append to the member while this batch is
        // walked; the outer loop picks up what they added.
        auto comps = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& r : comps) {
            if (Component* c = r.Get()) DestroyComponentNow(*c);
        }
        auto objs = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& r : objs) {
            // If a parent and its child are both queued, removing the parent takes the child
            // along, and the child's Ref then reads as null.
            if (GameObject* g = r.Get()) DestroyNow(*g);
        }
    }
}

void Scene::DestroyComponentNow(Component& c) {
    c._destroyQueued = true;
    GameObject& g = c.gameObject();
    g.ForgetLookups();
    StructureVersion::Bump();
    if (c._enabledCalled) DisableComponent(c);
    if (c._awoken) c.OnDestroy();
    auto it = std::find_if(g._components.begin(), g._components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != g._components.end()) g._components.erase(it);
    g.ForgetLookups();
}

void Scene::DestroyNow(GameObject& root) {
    // Collect the subtree parent first, then disable everything before any OnDestroy runs.
    std::vector<GameObject*> subtree{&root};
    StructureVersion::Bump();
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->_destroyQueued = true;
        for (Transform* c : subtree[i]->_transform->children()) subtree.push_back(&c->gameObject());
    }
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            c->_destroyQueued = true;
            g->ForgetLookups();
            if (c->_enabledCalled) DisableComponent(*c);
        }
    }
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken) {
                c->_awoken = false;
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
        RemoveObject(*obj);
    }
}

void Scene::RemoveObject(GameObject& g) {
    // The object's own index finds its place; the hole keeps creation order for the scans, and
    // the list is closed up once holes are a quarter of it.
    _objects[g._sceneIndex].reset();
    ++_deadObjects;
    // Fewer than 64 holes are left alone whatever the list's size. With 256 entries the 64th hole
    // closes the list up; with 1000 entries it takes 250.
    if (_deadObjects < 64 || _deadObjects * 4 < _objects.size()) return;
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& p) { return !p; });
    // Closing up moves objects forward, so each stored index must be renewed or the next removal
    // would reset the wrong entry.
    for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
    _deadObjects = 0;
}

void Scene::Clear() {
    // A handler that calls Clear again during teardown returns here and leaves the work to the
    // outer call.
    if (_clearing) return;
    _clearing = true;
    while (!_roots.empty()) DestroyNow(_roots.back()->gameObject());
    // Each object hangs below some root, so only holes are left by now.
    _objects.clear();
    _deadObjects = 0;
    _fixedUpdates.Clear();
    _updates.Clear();
    _lateUpdates.Clear();
    _pendingStart.clear();
    _destroyObjects.clear();
    _destroyComponents.clear();
    _clearing = false;
}

}  // namespace engine
