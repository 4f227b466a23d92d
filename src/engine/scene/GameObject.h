#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

namespace detail {
/// One distinct address per type: the key of GetComponent's kept answers.
template <typename T>
inline constexpr char kLookupKey = 0;
}  // namespace detail

/// A scene object: name, tag, layer, active flag, a transform and further components. Objects
/// are made and owned by the scene (`Scene::CreateGameObject`, `Instantiate`).
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    /// Sets the layer; the transform's watchers are told of a change.
    void SetLayer(int layer) {
        if (layer == _layer) return;
        _layer = layer;
        _transform->TouchWatchers();
    }

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active (kept up to date as objects and parents change).
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates; components of the subtree get OnEnable/OnDisable (and Awake the
    /// first time) as their object's active-in-hierarchy state changes.
    void SetActive(bool active);

    /// Adds a component; on an active object it is awoken and enabled at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto c = MakeComponent<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// Adds an already made component (used by the template registry).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    /// The first component that is a T (not destroy-queued), or null. The last few answers are
    /// kept until the component list changes: the same types are asked of the same objects
    /// every frame (a body of each collider's ancestors, a canvas's scaler), and each search
    /// costs a dynamic_cast per component.
    template <typename T>
    T* GetComponent() const {
        const void* type = &detail::kLookupKey<T>;
        for (const Lookup& l : _lookups) {
            if (l.type == type) return static_cast<T*>(const_cast<void*>(l.found));
        }
        T* found = nullptr;
        for (const auto& c : _components) {
            if (c->_destroyQueued) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        Remember(type, found);
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) out.push_back(t);
        }
        return out;
    }
    /// This object's or the first descendant's T, depth first; inactive objects only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (T* t = GetComponent<T>()) return t;
        }
        for (Transform* child : _transform->children()) {
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object's or the nearest ancestor's T.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->parent()) {
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    bool IsDestroyQueued() const { return _destroyQueued; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    /// One kept answer of GetComponent: the type asked for and the component found (or null).
    struct Lookup {
        const void* type = nullptr;
        const void* found = nullptr;
    };
    static constexpr std::size_t kLookups = 4;
    void Remember(const void* type, const void* found) const {
        _lookups[_nextLookup] = {type, found};
        _nextLookup = static_cast<std::uint8_t>((_nextLookup + 1) % kLookups);
    }
    /// Drops the kept answers: called whenever a component comes, goes or is queued to go.
    void ForgetLookups() const { _lookups = {}; }

    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);
    Component& Attach(std::unique_ptr<Component> component);
    /// Brings the cached active-in-hierarchy state of this subtree in line with the active flags
    /// and the parent, then gives the components whose state changed their callbacks.
    void RefreshActive();

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform->children()) {
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
        }
    }

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    std::size_t _sceneIndex = 0;  // place in the scene's object list
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::array<Lookup, kLookups> _lookups{};
    mutable std::uint8_t _nextLookup = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace engine
