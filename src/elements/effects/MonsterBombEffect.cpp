/*
 * Sizes its object to the blast, then runs the shared timed effect with a vibration 0.15 seconds
 * in.
 */
#include "elements/effects/MonsterBombEffect.h"

#include "core/pool/ObjectPool.h"
#include "engine/scene/Transform.h"

namespace {
constexpr float kVibrateAfter = 0.15f;
constexpr float kScaleDivisor = 1.8f;
}  // namespace

void MonsterBombEffect::Initi(engine::Vector3 position, float scale) {
    // A radius of 3.6 gives a scale of 2, replacing whatever size an earlier use left.
    transform().SetLocalScale(engine::Vector3::one() * (scale / kScaleDivisor));
    Begin(position, kVibrateAfter);
}

void MonsterBombEffect::BombEffectDestory() {
    Finish();
}

void MonsterBombEffect::ReturnToPool() {
    ObjectPool::Instance().DestoryMonsterBombEffect(&gameObject());
}
