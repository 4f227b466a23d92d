#pragma once
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine
namespace NorkCore {
class TimerDelay;
}

/// A UI particle effect that the reward counter plays and stops: its root object, the particle
/// system found on it or below, and an optional trail. Owners may hang a tween and a delayed
/// disappearance on it; `Stop` ends both.
class UIEffectEntity {
public:
    /// Wraps the effect whose root is `root` (hidden until played).
    explicit UIEffectEntity(engine::GameObject& root);
    ~UIEffectEntity();
    UIEffectEntity(const UIEffectEntity&) = delete;
    UIEffectEntity& operator=(const UIEffectEntity&) = delete;

    /// Shows the effect with its particles at `position` (nothing while it is playing).
    void Play(engine::Vector3 position);
    /// Hides the effect, stops its particles, its tween and its delayed disappearance.
    void Stop();
    /// Stops the effect after `seconds` of the per-frame clock (replacing an earlier delay).
    void StopAfter(float seconds);
    /// The tween that moves the effect while it plays; ended by `Stop`.
    void SetTween(engine::TweenPtr tween) { _tween = std::move(tween); }

    bool IsPlaying() const { return _isPlaying; }
    engine::GameObject* root() const { return _root.Get(); }

private:
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::TweenPtr _tween;
    std::unique_ptr<NorkCore::TimerDelay> _delayDisappear;
    bool _isPlaying = false;
};
