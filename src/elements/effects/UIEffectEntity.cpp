/*
 * Shows and hides one effect object, testing its root, particles and trail for null before each
 * use. Play turns the root on and starts the particles; Stop turns it off and ends the tween and
 * the delay; StopAfter arms a timer that calls Stop.
 */
#include "elements/effects/UIEffectEntity.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimerDelay.h"

UIEffectEntity::UIEffectEntity(engine::GameObject& root) : _root(&root) {
    _particle = root.GetComponentInChildren<engine::ParticleSystem>(true);
    _trailRenderer = root.GetComponentInChildren<engine::TrailRenderer>(true);
    root.SetActive(false);
}

// Defined here because unique_ptr needs the complete TimerDelay to delete it, and the header only
// declares that type.
UIEffectEntity::~UIEffectEntity() = default;

void UIEffectEntity::Play(engine::Vector3 position) {
    if (_isPlaying) return;
    engine::GameObject* root = _root.Get();
    if (!root) return;
    root->SetActive(true);
    engine::ParticleSystem* particle = _particle.Get();
    if (particle) particle->transform().SetPosition(position);
    // Drops trail points left from the previous run.
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
    _isPlaying = true;
    if (particle) particle->Play(true);
}

void UIEffectEntity::Stop() {
    _isPlaying = false;
    if (engine::GameObject* root = _root.Get()) root->SetActive(false);
    if (engine::ParticleSystem* particle = _particle.Get()) particle->Stop(true, false);
    if (_tween) {
        _tween->Kill();
        _tween.reset();
    }
    // StopAfter's timer calls this function, so the timer is only stopped and kept for the next
    // Reset, not destroyed inside its own callback.
    if (_delayDisappear) _delayDisappear->Stop();
}

void UIEffectEntity::StopAfter(float seconds) {
    if (!_delayDisappear) {
        _delayDisappear = std::make_unique<NorkCore::TimerDelay>(seconds, [this] { Stop(); });
    } else {
        _delayDisappear->Reset(seconds, [this] { Stop(); });
    }
    _delayDisappear->StartDelay();
}
