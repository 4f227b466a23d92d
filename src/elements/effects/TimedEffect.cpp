#include "elements/effects/TimedEffect.h"

#include "core/tools/Tools.h"
#include "elements/base/StageServices.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void TimedEffect::Begin(engine::Vector3 position, float vibrateAfter) {
    transform().SetPosition(position);
    gameObject().SetActive(true);
    if (auto* particles = gameObject().GetComponent<engine::ParticleSystem>()) {
        // A system parked mid-play still counts as playing and would not replay its burst.
        particles->Stop(true, true);
        particles->Play();
    }
    _returnIn = kDuration;
    _vibrateIn = vibrateAfter;
    if (vibrateAfter >= 0)
        _onLeave = StageServices::Current().LeaveGameEvent().Connect({this, &TimedEffect::CancelOnLeave});
}

void TimedEffect::Update() {
    float dt = engine::Time::deltaTime();
    // From 0.15 with frames of 0.1 seconds this fires on the second frame; the reset to -1 keeps
    // it from firing again.
    if (_vibrateIn >= 0 && (_vibrateIn -= dt) <= 0) {
        _vibrateIn = -1;
        Tools::StartVibrator();
    }
    if (_returnIn >= 0 && (_returnIn -= dt) <= 0) Finish();
}

void TimedEffect::Finish() {
    // Finish can also come early, through a derived class, so a vibration still due is cancelled
    // before the pool takes the object.
    _returnIn = _vibrateIn = -1;
    _onLeave.Disconnect();
    gameObject().SetActive(false);
    ReturnToPool();
}

void TimedEffect::CancelOnLeave() {
    _vibrateIn = -1;
    _returnIn = -1;
    Finish();
}
