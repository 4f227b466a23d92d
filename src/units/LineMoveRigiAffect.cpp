#include "units/LineMoveRigiAffect.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "units/IMoverBuff.h"
#include "units/Unit.h"

void LineMoveRigiAffect::Initial(AffectData&) {
    rigi = GetComponent<engine::Rigidbody>();
    const engine::Transform& self = transform();
    y = self.position().y;
    if (self.childCount() > 0 && self.GetChild(0)->childCount() > 0) {
        y = self.GetChild(0)->GetChild(0)->localScale().x * 0.5f;
    }
    Unhook();
    if (Unit* owner = target.Get()) {
        _hooks += owner->FixedStepAction.Connect({this, &LineMoveRigiAffect::Step});
    }
}

void LineMoveRigiAffect::Unhook() {
    _hooks.DisconnectAll();
}

void LineMoveRigiAffect::ReturnGo() {
    Unhook();
    AffectBase::ReturnGo();
}

void LineMoveRigiAffect::IsMonsterSpeedDeBuff(bool isbool, float value) {
    isDeBuff = isbool;
    speed = value;
}

bool LineMoveRigiAffect::SetSpeed(engine::Vector3 value) {
    if (engine::Rigidbody* body = rigi.Get()) body->SetVelocity(value);
    return true;
}

engine::Vector3 LineMoveRigiAffect::GetSpeed() {
    engine::Rigidbody* body = rigi.Get();
    return body ? body->velocity() : engine::Vector3::zero();
}

void LineMoveRigiAffect::Step() {
    engine::Rigidbody* body = rigi.Get();
    Unit* owner = target.Get();
    if (!body || !owner) return;
    body->SetVelocity(engine::Vector3::zero());
    // By index: a buff's write never changes the list, but the list may hold dead entries.
    for (std::size_t i = 0; i < owner->affs.size(); ++i) {
        AffectBase* affect = owner->affs[i].Get();
        if (IMoverBuff* buff = affect ? affect->AsMoverBuff() : nullptr) buff->UpdateSpeed(*this);
    }
    // The transform, not the body: a spawner that has just placed the unit moved only the
    // transform, and the body catches up in the next physics step. Only a real drift is
    // corrected, since a teleport each step would disturb the body's contacts.
    const engine::Vector3 p = transform().position();
    if (std::fabs(p.y - y) > 1e-4f) body->SetPosition({p.x, y, p.z});
    if (isDeBuff) body->SetVelocity(body->velocity().normalized() * speed);
    curSpeed = body->velocity();
}
