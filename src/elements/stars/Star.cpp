#include "elements/stars/Star.h"

#include <cmath>

#include "core/pool/ObjectPool.h"
#include "core/reward/RewardManager.h"
#include "elements/base/StageServices.h"
#include "elements/stars/StarFallComponent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "framework/audio/AudioManager.h"

namespace {
constexpr float kLifeTime = 15;
constexpr float kShrinkTime = 0.5f;
constexpr float kFlySpin = 360;
constexpr float kCollectSpin = 1080;
constexpr float kShrinkScale = 0.1f;
// The last seconds of a star's life blink, so the player sees it going: visible for the first
// 0.15 s of every 0.25 s.
constexpr float kBlinkTime = 3;
constexpr float kBlinkPeriod = 0.25f;
constexpr float kBlinkShown = 0.15f;
}  // namespace

void Star::Awake() {
    starFallComponent = GetComponent<MovementTrack::StarFallComponent>();
    _model = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

void Star::SetShown(bool shown) {
    if (engine::MeshRenderer* model = _model.Get(); model && model->enabled() != shown)
        model->SetEnabled(shown);
}

void Star::StartFall(engine::Vector3 initPos, engine::Vector3 shootDirection) {
    DisappearTime = kLifeTime;
    ScaleDownTime = kShrinkTime;
    _spinSpeed = kFlySpin;
    _canGetReward = true;
    _thrown = true;
    gameObject().SetActive(true);
    StageServices::Current().AddStar(*this);
    StageServices::Current().AddSpawn(*this);
    if (auto* fall = starFallComponent.Get()) {
        fall->StartFall(initPos, shootDirection);
    } else {
        transform().SetPosition(initPos);
    }
}

void Star::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (_spinSpeed != 0) transform().Rotate(engine::Vector3{0, _spinSpeed * dt, 0});
    if (!_thrown) return;
    DisappearTime -= dt;
    if (DisappearTime <= 0) {
        StageServices::Current().RemoveSpawn(*this);
        DestoryStar();
        StageServices::Current().OnStarVanished();
        return;
    }
    const float intoBlink = kBlinkTime - DisappearTime;
    SetShown(intoBlink < 0 || std::fmod(intoBlink, kBlinkPeriod) < kBlinkShown);
}

void Star::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Head")) GetReward();
}

engine::Vector3 Star::GetPosition() {
    // A star queued for destruction reports a far-off point instead of its last place.
    if (gameObject().IsDestroyQueued()) return {9999, 9999, 9999};
    return transform().position();
}

void Star::BeCircled(float) {
    GetReward();
}

void Star::GetReward() {
    if (!_canGetReward) return;
    _canGetReward = false;
    const engine::Vector3 position = transform().position();
    ObjectPool& pool = ObjectPool::Instance();
    pool.GetStarEffect(position);
    RewardManager::GetInstance().AddReward(*this);
    pool.GetStarToUI(position, RewardManager::GetInstance().CoinTarget());
    StageServices::Current().RemoveSpawn(*this);
    _spinSpeed = kCollectSpin;
    if (tweener) tweener->Kill();
    engine::Ref<Star> self(this);
    tweener = engine::DOScale(transform(), kShrinkScale, ScaleDownTime)
                  ->SetEase(engine::Ease::Linear)
                  ->OnComplete([self] {
                      if (Star* s = self.Get()) s->DestoryStar();
                  });
    if (auto* audio = NorkCore::AudioManager::Instance()) audio->PlayStarAudio();
}

void Star::DestoryStar() {
    if (tweener) {
        tweener->Kill();
        tweener.reset();
    }
    _thrown = false;
    _canGetReward = false;
    _spinSpeed = 0;
    SetShown(true);
    StageServices::Current().RemoveStar(*this);
    StageServices::Current().RemoveSpawn(*this);
    gameObject().SetActive(false);
    ObjectPool::Instance().DestoryStar(&gameObject());
}

void Star::OnDisable() {
    // A star parked by the pool or switched off with its parent is no longer collectable.
    _canGetReward = false;
}
