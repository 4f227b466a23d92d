#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // The derived part is already destroyed here, so removal must not call MakeShape on this
    // collider.
    if (_world) _world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    Context::Current().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::TransformTouched() {
    if (_world) _world->Touched(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Outside the world there is nothing to rebuild: AddCollider makes the shape from the fields
    // as they stand then.
    if (_world) _world->RebuildCollider(*this);
}

}  // namespace engine
