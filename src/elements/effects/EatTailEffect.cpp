/*
 * Runs the shared timed effect without vibration and returns its object through the pool's
 * eat-tail operation.
 */
#include "elements/effects/EatTailEffect.h"

#include "core/pool/ObjectPool.h"

void EatTailEffect::Init(engine::Vector3 position) {
    Begin(position, -1);
}

void EatTailEffect::OnEatTailEffectDestroy() {
    Finish();
}

void EatTailEffect::ReturnToPool() {
    ObjectPool::Instance().DestoryEatTailEffect(&gameObject());
}
