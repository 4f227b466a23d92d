#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a ray or sphere cast. The pointers are valid until the scene changes.
struct RaycastHit {
    /// World point of the hit (zero for a cast that started inside the collider).
    Vector3 point;
    /// Surface normal at the hit (the reversed cast direction for a cast that started inside).
    Vector3 normal;
    /// Distance along the cast (0 for a cast that started inside).
    float distance = 0.0f;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
