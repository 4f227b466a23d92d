/*
 * Runs the shared timed effect at a given point without vibration, then returns it through the
 * pool's star operation.
 */
#include "elements/effects/GetStarEffect.h"

#include "core/pool/ObjectPool.h"

void GetStarEffect::Init(engine::Vector3 position) {
    Begin(position, -1);
}

void GetStarEffect::OnGetStarDestroy() {
    Finish();
}

void GetStarEffect::ReturnToPool() {
    ObjectPool::Instance().DestoryGetStarEffect(&gameObject());
}
