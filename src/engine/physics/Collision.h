#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, seen from the receiving collider.
struct ContactPoint {
    Vector3 point;
    /// Unit normal pointing from the other collider toward the receiving one.
    Vector3 normal;
    /// Distance between the surfaces at this point (negative while they penetrate).
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A collision as delivered to OnCollisionEnter/Stay/Exit: everything names the other side.
/// The pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    /// The contact points of this step (empty on exit).
    std::vector<ContactPoint> contacts;
    /// The other side's velocity minus the receiver's, both taken before the step.
    Vector3 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
