/*
 * Turns a unit towards its direction of travel by rewriting the body's angular velocity in each
 * fixed step. The mover supplies the velocity, the transform the facing, and Step turns the angle
 * between them into a signed yaw rate.
 */
#include "units/LookAtMoverAffect.h"

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "units/IMover.h"
#include "units/LookAtMoverCD.h"
#include "units/Unit.h"

void LookAtMoverAffect::Initial(AffectData&) {
    if (auto* cd = dynamic_cast<LookAtMoverCD*>(selfCData.Get())) {
        maxSpeed = cd->MaxSpeed;
    } else {
        engine::Log::Info(" configData 类型不对");
    }
    rigi = GetComponent<engine::Rigidbody>();
    // Dropping old subscriptions first keeps a repeated Initial from running Step twice per fixed
    // step.
    Unhook();
    if (Unit* owner = target.Get()) {
        _hooks += owner->FixedStepAction.Connect({this, &LookAtMoverAffect::Step});
    }
}

void LookAtMoverAffect::Unhook() {
    _hooks.DisconnectAll();
}

void LookAtMoverAffect::ReturnGo() {
    Unhook();
    AffectBase::ReturnGo();
}

IMover* LookAtMoverAffect::Mover() {
    if (!_mover) {
        if (Unit* owner = target.Get()) _mover = dynamic_cast<AffectBase*>(owner->GetAffet<IMover>());
    }
    return dynamic_cast<IMover*>(_mover.Get());
}

void LookAtMoverAffect::Step() {
    engine::Rigidbody* body = rigi.Get();
    IMover* mover = Mover();
    if (!body || !mover) return;
    const engine::Vector3 v = mover->GetSpeed().normalized();
    const engine::Vector3 facing = transform().forward();
    const float angle = engine::Vector3::Angle(v, facing);
    // With maxSpeed 5, an angle of 2 gives a rate of 0.4, while an angle of 90 gives 5.
    float rate = angle < maxSpeed ? angle / maxSpeed : maxSpeed;
    if (engine::Vector3::Cross(v, facing).y > 0) rate = -rate;
    body->SetAngularVelocity({0, rate, 0});
}
