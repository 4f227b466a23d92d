/*
 * Sizes the parts of the burst, then runs the shared timed effect with a vibration after 0.2
 * seconds.
 */
#include "elements/effects/MonsterDieEffect.h"

#include "core/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
constexpr float kVibrateAfter = 0.2f;
}

void MonsterDieEffect::Initi(engine::Vector3 position, float scale) {
    // The parts are gathered on the first call only, so children added later are not scaled.
    if (!_collected) {
        _collected = true;
        for (auto* t : gameObject().GetComponentsInChildren<engine::Transform>(true)) _parts.emplace_back(t);
    }
    for (const auto& ref : _parts) {
        // Local scales compound: with initiScale 2 and scale 1, a direct child appears at 4.
        if (engine::Transform* t = ref.Get()) t->SetLocalScale(engine::Vector3::one() * initiScale * scale);
    }
    Begin(position, kVibrateAfter);
}

void MonsterDieEffect::DieEffectDestory() {
    Finish();
}

void MonsterDieEffect::ReturnToPool() {
    ObjectPool::Instance().DestoryDieEffect(&gameObject());
}
