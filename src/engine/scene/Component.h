#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

/// The frame callbacks a component type overrides; the scene lists a component only for those,
/// and the renderer raises visibility changes only where some component takes them.
enum FrameCallbacks : std::uint8_t {
    kFixedUpdateCallback = 1,
    kUpdateCallback = 2,
    kLateUpdateCallback = 4,
    kVisibilityCallbacks = 8,  ///< OnBecameVisible or OnBecameInvisible
    kAllFrameCallbacks = 15,
};

/// Behaviour attached to a scene object. The scene calls the callbacks below: `Awake` once when
/// the object is first active, `OnEnable`/`OnDisable` as the component and its object become
/// active and inactive, `Start` before the first `FixedUpdate` or `Update`, and `OnDestroy` once
/// when it is removed (only if `Awake` ran).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    /// The scene object's name.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    /// The registered type name (as in templates); empty for types that are not registered.
    virtual std::string_view TypeName() const { return {}; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Queued for removal at the end of the frame (alone or with its object).
    bool IsDestroyQueued() const { return _destroyQueued; }
    /// Rank in the order components were awoken (update-type callbacks run in it); 0 before Awake.
    std::uint64_t awakeOrder() const { return _awakeOrder; }
    /// Whether the type overrides OnBecameVisible or OnBecameInvisible (always, for a type that
    /// cannot be inspected).
    bool observesVisibility() const { return (_frameCallbacks & kVisibilityCallbacks) != 0; }

    /// Starts a routine owned by this component; it runs to its first suspension at once and
    /// stops when the component is destroyed or its object is deactivated. Refused (an error
    /// line, an empty handle) while the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    /// A copy takes the other's enabled flag only: it is not attached, woken or listed anywhere.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    /// For the platform's own registries (cameras, renderers, lights): called with true just
    /// before `OnEnable` and with false just after `OnDisable`, so a registry can follow what is
    /// active and enabled without scanning the scene. Game components use OnEnable/OnDisable.
    virtual void OnActiveAndEnabledChanged(bool /*now*/) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    template <typename T, typename... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    GameObject* _gameObject = nullptr;
    std::uint64_t _awakeOrder = 0;
    std::uint8_t _frameCallbacks = kAllFrameCallbacks;  // a type not made by MakeComponent: all
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _destroyQueued = false;
    bool _startQueued = false;           // in the scene's start queue
    bool _listed = false;                // on the scene's frame-callback lists
    mutable bool _ownsRoutines = false;  // a routine was started for it since its routines last stopped
};

namespace detail {
/// Names T's callbacks from a derived class, so overrides declared protected can be inspected.
/// A pointer to a member named through a using-declaration keeps the class that declared it.
/// The pointers are taken from outside the class: clang takes `&Probe::Update` inside one of
/// its own static members for a call without an object.
template <typename T>
struct FrameCallbackProbe : T {
    using T::FixedUpdate;
    using T::LateUpdate;
    using T::OnBecameInvisible;
    using T::OnBecameVisible;
    using T::Update;
};
/// Whether a member pointer taken through the probe names an override (not Component's own).
template <typename MemberPointer>
inline constexpr bool kOverridden = !std::is_same_v<MemberPointer, void (Component::*)()>;
template <typename T>
constexpr std::uint8_t CallbackMask() {
    using Probe = FrameCallbackProbe<T>;
    std::uint8_t mask = 0;
    if constexpr (kOverridden<decltype(&Probe::FixedUpdate)>) mask |= kFixedUpdateCallback;
    if constexpr (kOverridden<decltype(&Probe::Update)>) mask |= kUpdateCallback;
    if constexpr (kOverridden<decltype(&Probe::LateUpdate)>) mask |= kLateUpdateCallback;
    if constexpr (kOverridden<decltype(&Probe::OnBecameVisible)> ||
                  kOverridden<decltype(&Probe::OnBecameInvisible)>)
        mask |= kVisibilityCallbacks;
    return mask;
}
}  // namespace detail

/// Which frame callbacks T overrides. A type that leaves one as `Component`'s empty default is
/// kept off that callback's list, so an idle component costs nothing per frame. A final type
/// cannot be inspected and is listed for all of them.
template <typename T>
constexpr std::uint8_t FrameCallbacksOf() {
    if constexpr (std::is_final_v<T>) {
        return kAllFrameCallbacks;
    } else {
        return detail::CallbackMask<T>();
    }
}

/// Makes a component of type T that knows which frame callbacks it has (`AddComponent<T>` and
/// the template registry make theirs here).
template <typename T, typename... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "MakeComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*c)._frameCallbacks = FrameCallbacksOf<T>();
    return c;
}

}  // namespace engine
