/*
 * Keeps the list of tweens for one context and advances them from a frame hook. Add appends,
 * Update advances by index and sweeps out dead or sequence-owned entries at the end, and the
 * remaining methods act on or count what is live. Since a killed tween stays listed until the
 * sweep, each of those methods checks `_active` itself, and skips sequence children.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

TweenManager::TweenManager() : _context(&Context::Current()) {
    _hook = _context->AddFrameHook(FramePhase::Tween, 0,
                                   [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenManager::~TweenManager() {
    // The hook's lambda holds `this`, so it must not outlive the manager.
    _context->RemoveFrameHook(_hook);
    // Handles kept by components outlive the manager; mark their tweens dead without callbacks.
    for (auto& t : _tweens) {
        t->_active = false;
        t->_playing = false;
    }
}

TweenManager& TweenManager::Instance() {
    return Context::Current().Service<TweenManager>();
}

void TweenManager::Add(const TweenPtr& tween) {
    if (tween) _tweens.push_back(tween);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Index loop: callbacks may add tweens, which then start in this same phase.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        // A copy of the handle, because an Add from a callback can reallocate the vector and leave
        // a reference dangling.
        TweenPtr t = _tweens[i];
        if (!t->_active || t->_sequence != nullptr) continue;
        // Tested before the playing check so that a paused tween is also dropped when its object
        // goes.
        if (!t->LinkAlive()) {
            t->Kill(false);
            continue;
        }
        if (!t->_playing) continue;
        // A tween paused before its first frame stays fresh, so its first frame after Play also
        // takes no time.
        const float dt = t->_fresh ? 0.0f : (t->_unscaled ? unscaledDeltaTime : deltaTime);
        t->_fresh = false;
        t->Advance(dt);
    }
    std::erase_if(_tweens, [](const TweenPtr& t) { return !t->_active || t->_sequence != nullptr; });
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    // Kill runs callbacks that may add tweens, so the loop walks a copy. Tweens added meanwhile
    // are left alone, and one already killed by an earlier callback is not counted.
    const auto snapshot = _tweens;
    for (const auto& t : snapshot) {
        if (t->_active && t->_sequence == nullptr && t->_target == target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    const auto snapshot = _tweens;
    for (const auto& t : snapshot) {
        if (t->_active && t->_sequence == nullptr) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::Complete(const void* target) {
    int n = 0;
    const auto snapshot = _tweens;
    for (const auto& t : snapshot) {
        if (t->_active && t->_sequence == nullptr && t->_target == target && !t->_complete) {
            t->Complete();
            ++n;
        }
    }
    return n;
}

bool TweenManager::IsTweening(const void* target, bool alsoPaused) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const TweenPtr& t) {
        // A completed tween kept by turning auto-kill off doesn't count as tweening, though
        // ActiveCount includes it.
        return t->_active && t->_sequence == nullptr && t->_target == target && !t->_complete &&
               (alsoPaused || t->_playing);
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
        return t->_active && t->_sequence == nullptr;
    }));
}

}  // namespace engine
