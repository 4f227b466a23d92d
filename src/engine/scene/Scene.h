#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

/// The scene: owns every object, keeps root order, runs component callbacks in a fixed order
/// (awake order) and applies destroys at one point after the frame's logic. A frame costs what
/// is active: each frame callback has its own list of the started, active and enabled
/// components that override it, kept up to date as components are enabled, disabled, activated
/// and removed, and the start queue holds only components that were active when queued.
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Makes an active object with a plain transform, as a root or under `parent`.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Makes an object with a transform of a derived type (rect transforms).
    GameObject& CreateGameObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent,
                                 bool active = true);

    /// Queues the object (and its subtree) for removal at the end of the frame.
    void Destroy(GameObject* object);
    /// Queues a component for removal at the end of the frame (a transform cannot be removed).
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    /// Applies the queued destroys (the frame loop calls this last).
    void FlushDestroyed();
    /// Removes everything at once, with OnDisable and OnDestroy.
    void Clear();

    std::vector<GameObject*> Roots() const;
    /// Bumped whenever a transform changes parent, so caches of what lies above an object
    /// (the physics body a collider belongs to) know when to look again.
    std::uint64_t hierarchyVersion() const { return _hierarchyVersion; }
    std::size_t ObjectCount() const { return _objects.size() - _deadObjects; }

    /// An active object by name, or by a slash path from a root ("Canvas/LayerMain").
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// Every object in creation order (inactive included).
    std::vector<GameObject*> AllObjects() const;
    /// The first object, in creation order (inactive included), for which `test` is true, or
    /// null; unlike AllObjects it makes no list, for questions asked several times a frame.
    template <typename F>
    GameObject* FindObject(F&& test) const {
        for (const auto& o : _objects) {
            if (o && test(*o)) return o.get();
        }
        return nullptr;
    }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : _objects) {
            if (!o || o->_destroyQueued || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : _objects) {
            if (!o || o->_destroyQueued || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    /// Calls Start on every component that is due (active, enabled, not started); one that was
    /// disabled or deactivated since it was queued leaves the queue and is queued again when it
    /// is enabled.
    void RunStarts();
    void DispatchFixedUpdate();
    void DispatchUpdate();
    void DispatchLateUpdate();
    /// Calls `fn` on every awoken, live component in awake order (focus, pause, quit notices).
    void ForEachComponent(const std::function<void(Component&)>& fn);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void RegisterAwoken(Component& c);
    void QueueStart(Component& c);
    /// OnEnable with its bookkeeping: the start queue, or the callback lists once started.
    void EnableComponent(Component& c);
    /// OnDisable with its bookkeeping: off the callback lists.
    void DisableComponent(Component& c);
    void List(Component& c);
    void Unlist(Component& c);
    void RemoveObject(GameObject& g);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RemoveRoot(Transform* t);
    void AddRoot(Transform* t, int index = -1);

    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null where one was removed
    std::size_t _deadObjects = 0;
    std::vector<Transform*> _roots;
    ComponentList _fixedUpdates;
    ComponentList _updates;
    ComponentList _lateUpdates;
    std::uint64_t _awakeCount = 0;
    std::uint64_t _hierarchyVersion = 0;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    bool _clearing = false;
};

}  // namespace engine
