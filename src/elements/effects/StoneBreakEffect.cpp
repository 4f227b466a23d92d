/*
 * Runs the shared timed effect at a given point without vibration, then returns it through the
 * pool's stone operation.
 */
#include "elements/effects/StoneBreakEffect.h"

#include "core/pool/ObjectPool.h"

void StoneBreakEffect::Init(engine::Vector3 position) {
    Begin(position, -1);
}

void StoneBreakEffect::OnStoneBreakDestroy() {
    Finish();
}

void StoneBreakEffect::ReturnToPool() {
    ObjectPool::Instance().DestoryStoneEffect(&gameObject());
}
