#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"

namespace NorkCore {

/// Closest points on collider surfaces.
class CollideUtil {
public:
    /// A point on the surface of the collider near `to` (see the box and sphere forms); the zero
    /// vector for other collider types and for null.
    static engine::Vector3 ClosestPointOnSurface(const engine::Collider* collider, engine::Vector3 to) {
        if (auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
            return ClosestPointOnBox(box->transform(), box->center(), box->size(), to);
        }
        if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
            return ClosestPointOnSphere(sphere->transform(), sphere->center(), sphere->radius(), to);
        }
        return engine::Vector3::zero();
    }

    /// Box of `size` around local `center`: `to` is taken into box space and clamped to the half
    /// size; then the axis with the strictly largest absolute value is pushed onto its face (a
    /// tie moves none, so such a point may lie inside). The result is in world space.
    static engine::Vector3 ClosestPointOnBox(const engine::Transform& transform, engine::Vector3 center,
                                             engine::Vector3 size, engine::Vector3 to);
    /// Sphere around local `center`: the world centre plus the direction to `to` times radius
    /// times the object's local x scale.
    static engine::Vector3 ClosestPointOnSphere(const engine::Transform& transform, engine::Vector3 center,
                                                float radius, engine::Vector3 to);
};

}  // namespace NorkCore
