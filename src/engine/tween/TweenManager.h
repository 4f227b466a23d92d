#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

namespace engine {

/// Drives every running tween once a frame in the `FramePhase::Tween` phase: game-time tweens by
/// the scaled frame time, unscaled ones by the real frame time. A tween made during a frame
/// starts in that frame's tween phase without consuming time, so a tween of d seconds made in
/// frame n reaches its end in the tween phase of the frame whose clock is d later.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The current context's manager.
    static TweenManager& Instance();

    void Add(const TweenPtr& tween);
    /// One tween phase: advances, completes and drops tweens.
    void Update(float deltaTime, float unscaledDeltaTime);

    /// Kills every tween with this target; returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    /// Completes every tween with this target.
    int Complete(const void* target);
    /// Whether a live tween has this target (only playing ones with `alsoPaused` false).
    bool IsTweening(const void* target, bool alsoPaused = false) const;
    /// Live tweens (not counting sequence children).
    std::size_t ActiveCount() const;

private:
    std::vector<TweenPtr> _tweens;
    Context::HookId _hook = 0;
    Context* _context = nullptr;
};

/// Shortcuts to the current context's tweens.
struct Tweens {
    /// A tween of any value through a getter and a setter.
    template <typename T>
    static std::shared_ptr<Tweener<T>> To(std::function<T()> getter, std::function<void(const T&)> setter,
                                          T end, float duration) {
        return Tweener<T>::Create(std::move(getter), std::move(setter), end, duration);
    }
    static std::shared_ptr<Sequence> MakeSequence() { return Sequence::Create(); }
    static int Kill(const void* target, bool complete = false) {
        return TweenManager::Instance().Kill(target, complete);
    }
    static int KillAll(bool complete = false) { return TweenManager::Instance().KillAll(complete); }
    static int Complete(const void* target) { return TweenManager::Instance().Complete(target); }
    static bool IsTweening(const void* target) { return TweenManager::Instance().IsTweening(target); }
};

}  // namespace engine
