/*
 * Runs the shared timed effect without vibration from wherever the object already stands, so it
 * must be placed before Initi.
 */
#include "elements/effects/MonsterBronEffect.h"

#include "core/pool/ObjectPool.h"
#include "engine/scene/Transform.h"

void MonsterBronEffect::Initi() {
    Begin(transform().position(), -1);
}

void MonsterBronEffect::EffectDestory() {
    Finish();
}

void MonsterBronEffect::ReturnToPool() {
    ObjectPool::Instance().DestoryMonsterBronEffect(&gameObject());
}
