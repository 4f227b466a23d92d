#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformWatcher.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

/// Puts its object under physics: a dynamic body is moved by gravity, forces and contacts and
/// its transform follows the body after each fixed step; a kinematic body follows its transform
/// and pushes dynamic bodies. The colliders of the object and of descendants without a body of
/// their own move with it.
class Rigidbody : public Component, private TransformWatcher {
public:
    Rigidbody();
    ~Rigidbody() override;
    std::string_view TypeName() const override { return "Rigidbody"; }

    float mass() const { return _mass; }
    /// Sets the mass (at least 1e-7).
    void SetMass(float mass);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    /// The constraint mask (see RigidbodyConstraints).
    int constraints() const { return _constraints; }
    void SetConstraints(int mask);
    /// Linear drag per second (0 = none).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    /// World velocity in units per second.
    Vector3 velocity() const;
    /// Sets the velocity; components along frozen position axes are dropped.
    void SetVelocity(Vector3 v);
    /// World angular velocity in radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    /// The body's world position (the transform's while the body is out of the world).
    Vector3 position() const;
    /// Teleports the body (and its transform) to a world position.
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    /// A kinematic body moves there in the next step (so it pushes); a dynamic one is teleported.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    /// Applies a force or impulse through the centre of mass; no effect on kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Applies a torque or angular impulse; no effect on kinematic bodies.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    /// The transform or the layer changed: the world looks at this body in its next sync.
    void TransformTouched() override;
    void ApplyMassAndFlags();
    void ApplyFactors();

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = RigidbodyConstraints::None;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;

    // Kept by PhysicsWorld while the body is in the world.
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCompoundShape> _compound;
    std::vector<Collider*> _solid;     // in the body's shape, in attach order
    std::vector<Collider*> _triggers;  // own objects that follow the body
    unsigned _seenChange = ~0u;
    int _seenLayer = 0;
    std::uint64_t _order = 0;  // place in the world's list: later entries have larger values
    bool _moved = false;       // on the world's list of bodies to look at in the next sync
    Vector3 _preStepVelocity;
    Vector3 _pendingVelocity;  // kept while the body is out of the world
    Vector3 _pendingAngularVelocity;
};

}  // namespace engine
