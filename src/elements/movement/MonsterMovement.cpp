/*
 * Moves a monster by physics, switching between a phase that pulls it toward the centre and a
 * phase without force. Awake derives the pull, Start prepares the rigidbody and gives it its first
 * velocity, and FixedUpdate runs the phase clock. Position is not written here: the body's
 * velocity carries it.
 */
#include "elements/movement/MonsterMovement.h"

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace MovementTrack {

void MonsterMovement::Awake() {
    MovementComponent::Awake();
    _center = engine::Vector3::zero();
    // Keeps the division below from running with a zero radius.
    if (R == 0) {
        engine::Log::Error("MonsterMovement on {}: R is 0; it coasts without a pull", name());
        omga = 0;
    } else {
        // Centripetal acceleration for a circle: Speed 10 and R 1 give 100. Computed once, so
        // later changes to either field do not alter the pull.
        omga = Speed * Speed / R;
    }
}

void MonsterMovement::Start() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = &gameObject().AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // Height and tilt are locked, which leaves movement in the plane and turning about Y.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    body->SetVelocity(transform().forward().normalized() * Speed);
    _body = body;
}

void MonsterMovement::Restore() {
    _step = 0;
    _currentTime = 0;
}

void MonsterMovement::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (_step == 0) {
        if (_currentTime >= AngleContinueTime) {
            _step = 1;
            _currentTime = 0;
            return;
        }
        if (engine::Rigidbody* body = _body.Get()) {
            // The height difference is dropped so that the pull acts only in the plane.
            engine::Vector3 toCenter = _center - transform().position();
            toCenter.y = 0;
            // Very close to the centre there is no usable direction, so the pull is skipped.
            // Multiplying by mass makes the acceleration the same for every body.
            if (toCenter.sqrMagnitude() > 1e-8f)
                body->AddForce(toCenter.normalized() * (body->mass() * omga));
        }
        _currentTime += dt;
    } else {
        if (_currentTime >= LineContinueTime) {
            _step = 0;
            _currentTime = 0;
            _center = engine::Vector3::zero();
            return;
        }
        // No force here: the body keeps the velocity it had when the circling phase ended.
        _currentTime += dt;
    }
}

}  // namespace MovementTrack
