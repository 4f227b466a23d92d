#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/events/Event.h"
#include "engine/time/Time.h"

namespace engine {

class Scene;
class RoutineScheduler;

/// Points in a frame where systems (physics, timers, tweens, the renderer) hook in.
enum class FramePhase {
    Input,       ///< before anything else in the frame
    FixedStep,   ///< in each fixed step, after the components' FixedUpdate
    Physics,     ///< in each fixed step, after FixedStep: the physics step and contact callbacks
    Update,      ///< after the components' Update, before routines
    LateUpdate,  ///< after the components' LateUpdate
    Tween,       ///< after LateUpdate
    Render,      ///< after tweens: the renderer and UI read the frame's state
    EndOfFrame,  ///< after end-of-frame routines, before deferred destroys
};

/// Everything one run of the game owns: the scene, the clocks, the random service, the routine
/// scheduler, frame hooks and the process-wide managers ("singletons"). A test builds a fresh one
/// and throws it away, so no state leaks between tests. Constructing a context makes it current;
/// destroying it restores the previous one.
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// The current context; asserts that one exists.
    static Context& Current();
    static bool HasCurrent();

    Scene& scene() { return *_scene; }
    TimeState& time() { return _time; }
    RandomGenerator& random() { return _random; }
    bool seeded() const { return _seeded; }
    void SetSeeded(bool seeded) { _seeded = seeded; }
    RoutineScheduler& routines() { return *_routines; }

    /// Headless runs have no window, GL or sound device.
    bool headless() const { return _headless; }
    void SetHeadless(bool headless) { _headless = headless; }

    /// The manager of type T, made on first use and kept until the context ends.
    template <typename T>
    T& Service() {
        auto it = _services.find(std::type_index(typeid(T)));
        if (it != _services.end()) return *static_cast<T*>(it->second);
        T* made = new T();
        Store(std::type_index(typeid(T)), made, [](void* p) { delete static_cast<T*>(p); });
        return *made;
    }
    /// Installs a manager made elsewhere (tests inject configured ones).
    template <typename T>
    T& SetService(std::unique_ptr<T> service) {
        T* p = service.release();
        Store(std::type_index(typeid(T)), p, [](void* q) { delete static_cast<T*>(q); });
        return *p;
    }
    template <typename T>
    T* FindService() {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }

    using HookId = std::uint64_t;
    /// Runs `fn` at `phase` of every frame; lower `order` runs first within a phase.
    HookId AddFrameHook(FramePhase phase, int order, std::function<void()> fn);
    void RemoveFrameHook(HookId id);
    void RunHooks(FramePhase phase);

    /// Advances one frame by `realDelta` seconds of real time (see docs/architecture.md).
    void Step(double realDelta);

    /// Application notifications, delivered to every live component.
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyQuit();
    /// Raised after the components have heard of a pause (true) or a resume (false).
    Event<bool> PauseNotified;

    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

private:
    void Store(std::type_index type, void* p, void (*deleter)(void*));

    struct Hook {
        FramePhase phase;
        int order;
        HookId id;
        std::function<void()> fn;
    };

    Context* _previous = nullptr;
    TimeState _time;
    RandomGenerator _random;
    bool _seeded = false;
    bool _headless = true;
    bool _quitRequested = false;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<Scene> _scene;
    std::unordered_map<std::type_index, void*> _services;
    std::vector<std::pair<void*, void (*)(void*)>> _serviceOrder;
    std::vector<Hook> _hooks;
    HookId _nextHook = 1;
};

}  // namespace engine
