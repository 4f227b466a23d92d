/*
 * Runs one game instance: it owns the scene, routines, services and hooks, and Step advances them
 * by one frame. Contexts form a stack through _previous, so they must be destroyed in the reverse
 * order of their creation. Step updates the clocks first, then runs input hooks, the fixed steps
 * that are due, the update and late phases, rendering and end-of-frame work, and flushes destroyed
 * objects last.
 */
#include "engine/core/Context.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
Context* g_current = nullptr;
}

Context::Context() : _previous(g_current) {
    g_current = this;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    _random.Seed(
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    _routines = std::make_unique<RoutineScheduler>();
    _scene = std::make_unique<Scene>();
    Log::Reset();
}

Context::~Context() {
    // Components go first (their OnDestroy may still use managers), then managers newest first.
    _scene->Clear();
    while (!_serviceOrder.empty()) {
        auto [p, del] = _serviceOrder.back();
        _serviceOrder.pop_back();
        // The entry leaves both containers before its deleter runs, so FindService no longer
        // returns a manager whose destructor is running, while older ones are still found.
        for (auto it = _services.begin(); it != _services.end(); ++it) {
            if (it->second == p) {
                _services.erase(it);
                break;
            }
        }
        del(p);
    }
    _scene.reset();
    _routines.reset();
    g_current = _previous;
}

Context& Context::Current() {
    ENGINE_ASSERT(g_current != nullptr, "no engine::Context exists; create one first");
    return *g_current;
}

bool Context::HasCurrent() {
    return g_current != nullptr;
}

// A replaced manager is deleted here, so references to it become invalid. Service constructs
// before storing, so a manager first fetched inside another's constructor is stored earlier and
// destroyed after it.
void Context::Store(std::type_index type, void* p, void (*deleter)(void*)) {
    auto it = _services.find(type);
    if (it != _services.end()) {
        void* old = it->second;
        auto pos =
            std::find_if(_serviceOrder.begin(), _serviceOrder.end(), [&](auto& e) { return e.first == old; });
        if (pos != _serviceOrder.end()) {
            pos->second(old);
            _serviceOrder.erase(pos);
        }
    }
    _services[type] = p;
    _serviceOrder.emplace_back(p, deleter);
}

Context::HookId Context::AddFrameHook(FramePhase phase, int order, std::function<void()> fn) {
    HookId id = _nextHook++;
    Hook h{phase, order, id, std::move(fn)};
    // upper_bound puts a new hook after those of equal phase and order: adding order 0 to existing
    // orders 0 and 10 gives 0, new 0, 10.
    auto pos = std::upper_bound(_hooks.begin(), _hooks.end(), h, [](const Hook& a, const Hook& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    _hooks.insert(pos, std::move(h));
    return id;
}

void Context::RemoveFrameHook(HookId id) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.id == id; });
}

void Context::RunHooks(FramePhase phase) {
    // Copy the ids first: a hook may add or remove hooks.
    std::vector<HookId> ids;
    for (const auto& h : _hooks) {
        if (h.phase == phase) ids.push_back(h.id);
    }
    for (HookId id : ids) {
        // Looking the id up again skips a hook that an earlier one removed. The function is copied
        // because the hook may change _hooks while running and so destroy the stored one.
        auto it = std::find_if(_hooks.begin(), _hooks.end(), [id](const Hook& h) { return h.id == id; });
        if (it != _hooks.end()) {
            auto fn = it->fn;
            fn();
        }
    }
}

void Context::Step(double realDelta) {
    TimeState& t = _time;
    double real = std::max(0.0, realDelta);
    // With maximumDeltaTime 0.1 and timeScale 0.5, Step(0.5) adds 0.5 to realtimeSinceStartup, 0.1
    // to unscaledTime and 0.05 to time.
    double dt = std::min(real, static_cast<double>(t.maximumDeltaTime));
    t.frameCount += 1;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.deltaTime = static_cast<float>(dt * t.timeScale);
    t.unscaledTime += dt;
    t.realtimeSinceStartup += real;
    t.time += dt * t.timeScale;

    RunHooks(FramePhase::Input);
    _scene->RunStarts();

    // Fixed steps catch game time up; at time scale 0 none run.
    const double fixed = t.fixedDeltaTime;
    // With a fixed step of 0.02, fixedTime 0.04 and time 0.09, two steps run and fixedTime ends at
    // 0.08. The 1e-9 lets a due step run when rounding leaves the sums a hair apart.
    // fixedDeltaTime must be positive for the loop to end.
    while (t.fixedTime + fixed <= t.time + 1e-9) {
        t.fixedTime += fixed;
        t.inFixedStep = true;
        _scene->DispatchFixedUpdate();
        RunHooks(FramePhase::FixedStep);
        RunHooks(FramePhase::Physics);
        t.inFixedStep = false;
        t.fixedStepCount += 1;
        _scene->RunStarts();
    }

    _scene->DispatchUpdate();
    RunHooks(FramePhase::Update);
    _routines->ResumeFrame();
    _scene->DispatchLateUpdate();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Tween);
    RunHooks(FramePhase::Render);
    _routines->ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    _scene->FlushDestroyed();
}

void Context::NotifyFocus(bool focused) {
    _scene->ForEachComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Context::NotifyPause(bool paused) {
    _scene->ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    PauseNotified.Invoke(paused);
}

void Context::NotifyQuit() {
    _scene->ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
