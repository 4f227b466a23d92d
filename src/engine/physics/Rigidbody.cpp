#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

/// Bullet damps by (1 - d)^dt; drag here means v *= 1 / (1 + drag * dt) per fixed step.
float ToDamping(float drag, float dt) {
    // With drag 1 and dt 0.02 the result is 1 - 1.02^-50, about 0.63; Bullet then scales speed by
    // 0.37^0.02, about 0.98 = 1 / 1.02 per step.
    if (drag <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// A frozen axis gives 0 and a free one 1, so multiplying by the result drops frozen components.
// Mask 84 gives (1, 0, 1) here and (0, 1, 0) from AngularFactor.
btVector3 LinearFactor(int mask) {
    return {mask & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
            mask & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
            mask & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f};
}

btVector3 AngularFactor(int mask) {
    return {mask & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f,
            mask & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
            mask & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::TransformTouched() {
    if (_world) _world->Touched(*this);
}

void Rigidbody::OnEnable() {
    Context::Current().Service<PhysicsWorld>().AddBody(*this);
}

// Leaves through the stored world, not the current context, so a component that is in no world
// does nothing.
void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

// Pushes mass, mode, gravity, damping and constraints into the body together, because they depend
// on each other. Does nothing without a body.
void Rigidbody::ApplyMassAndFlags() {
    if (!_body) return;
    int flags = _body->getCollisionFlags();
    if (_isKinematic) {
        _body->setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet's setMassProps marks a massless body static, so the flags read before that call
        // are written back with the kinematic bit added.
        _body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (_solid.empty()) {
            // From 2/5 * m * r^2 = 0.4 * 0.25 * m; without solid colliders the shape has no volume
            // to derive inertia from.
            inertia.setValue(0.1f * _mass, 0.1f * _mass, 0.1f * _mass);  // a sphere of radius 0.5
        } else {
            _body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        }
        _body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A non-zero mass also clears Bullet's static flag, so this follows the flag write, which
        // could bring that flag back.
        _body->setMassProps(_mass, inertia);
    }
    _body->updateInertiaTensor();
    // Without this flag Bullet overwrites the body's own gravity with the world's when the body is
    // added, and useGravity would have no effect.
    _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    _body->setGravity(_useGravity && !_isKinematic && _world ? ToBt(_world->gravity()) : btVector3(0, 0, 0));
    float dt = Context::Current().time().fixedDeltaTime;
    // The damping fits the fixed step of this moment and is recomputed only when this method runs
    // again.
    _body->setDamping(ToDamping(_drag, dt), ToDamping(_angularDrag, dt));
    ApplyFactors();
}

void Rigidbody::ApplyFactors() {
    if (!_body) return;
    _body->setLinearFactor(LinearFactor(_constraints));
    _body->setAngularFactor(AngularFactor(_constraints));
    // A frozen axis also keeps whatever speed it had from moving the body on.
    _body->setLinearVelocity(_body->getLinearVelocity() * LinearFactor(_constraints));
    _body->setAngularVelocity(_body->getAngularVelocity() * AngularFactor(_constraints));
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats mass 0 as static, so the floor keeps a dynamic body dynamic.
    _mass = std::max(1e-7f, mass);
    ApplyMassAndFlags();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplyMassAndFlags();
    // A sleeping body is not integrated, so it would hang in place after gravity is switched on.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (_world) {
        _world->ReinsertBody(*this);
        // Start from where the transform is, without a jump in velocity.
        btTransform pose(ToBt(transform().rotation()), ToBt(transform().position()));
        _body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between these two poses; making
        // them equal gives zero.
        _body->setInterpolationWorldTransform(pose);
        _seenChange = transform().changeCount();
    }
}

void Rigidbody::SetConstraints(int mask) {
    _constraints = mask;
    ApplyFactors();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(0.0f, drag);
    ApplyMassAndFlags();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    ApplyMassAndFlags();
}

Vector3 Rigidbody::velocity() const {
    return _body ? FromBt(_body->getLinearVelocity()) : _pendingVelocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
    // Masked before the branch, so a pending velocity obeys the constraints too: with Y frozen,
    // (1, 5, 2) becomes (1, 0, 2).
    btVector3 masked = ToBt(v) * LinearFactor(_constraints);
    if (!_body) {
        _pendingVelocity = FromBt(masked);
        return;
    }
    if (_isKinematic) return;
    _body->setLinearVelocity(masked);
    // Setting a zero velocity lets a sleeping body sleep on.
    if (!masked.fuzzyZero()) _body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return _body ? FromBt(_body->getAngularVelocity()) : _pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    btVector3 masked = ToBt(w) * AngularFactor(_constraints);
    if (!_body) {
        _pendingAngularVelocity = FromBt(masked);
        return;
    }
    if (_isKinematic) return;
    _body->setAngularVelocity(masked);
    if (!masked.fuzzyZero()) _body->activate(true);
}

Vector3 Rigidbody::position() const {
    return _body ? FromBt(_body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return _body ? FromBt(_body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(Vector3 p) {
    transform().SetPosition(p);
    if (!_body) return;
    btTransform pose = _body->getWorldTransform();
    pose.setOrigin(ToBt(p));
    _body->setWorldTransform(pose);
    _body->setInterpolationWorldTransform(pose);
    _body->activate(true);
    // The move happens outside a step, so the bounds are refreshed here; otherwise queries before
    // the next step would use the old place.
    _world->UpdateAabb(*_body);
    // Read after SetPosition on the transform, so the count includes this move.
    _seenChange = transform().changeCount();
}

void Rigidbody::SetRotation(Quaternion q) {
    transform().SetRotation(q);
    if (!_body) return;
    btTransform pose = _body->getWorldTransform();
    // Read back from the transform rather than taken from q, so the body gets the rotation the
    // transform really holds.
    pose.setRotation(ToBt(transform().rotation()));
    _body->setWorldTransform(pose);
    _body->setInterpolationWorldTransform(pose);
    _body->activate(true);
    _world->UpdateAabb(*_body);
    _seenChange = transform().changeCount();
}

void Rigidbody::MovePosition(Vector3 p) {
    if (_isKinematic) {
        transform().SetPosition(p);  // the next step moves the body there and pushes with it
    } else {
        SetPosition(p);
    }
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (_isKinematic) {
        transform().SetRotation(q);
    } else {
        SetRotation(q);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Without a body the force is dropped, not kept for later as SetVelocity does.
    if (!_body || _isKinematic) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again, so mass cancels out: acceleration 3 at mass 2 is a
            // force of 6.
            _body->applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses Bullet's linear factor, so frozen axes are
            // masked by hand.
            _body->setLinearVelocity(_body->getLinearVelocity() + f * LinearFactor(_constraints));
            break;
    }
    _body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!_body || _isKinematic) return;
    btVector3 t = ToBt(torque);
    btVector3 factor = AngularFactor(_constraints);
    switch (mode) {
        case ForceMode::Force:
            _body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            _body->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Adds one step's worth at once, which avoids converting through the inertia tensor:
            // 10 rad/s^2 at dt 0.02 adds 0.2 rad/s.
            _body->setAngularVelocity(_body->getAngularVelocity() +
                                      t * factor * Context::Current().time().fixedDeltaTime);
            break;
        case ForceMode::VelocityChange:
            _body->setAngularVelocity(_body->getAngularVelocity() + t * factor);
            break;
    }
    _body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Kinematic bodies and those out of the world report false.
    return _body && !_isKinematic && !_body->isActive();
}

void Rigidbody::WakeUp() {
    if (_body && !_isKinematic) _body->activate(true);
}

}  // namespace engine
