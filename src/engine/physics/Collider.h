#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformWatcher.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// Base of the collider shapes. A collider without a Rigidbody on its object or an ancestor is
/// static (moving its transform moves it); otherwise it moves with that body. A trigger reports
/// overlaps (OnTriggerEnter/Stay/Exit) instead of colliding. Disabled colliders and colliders
/// on inactive objects are out of the world.
class Collider : public Component, private TransformWatcher {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Centre of the shape in the object's local space.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    /// The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return _owner; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape in world units for the object's current scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 lossyScale) const = 0;
    /// Rebuilds the shape after a size field changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    /// The transform or the layer changed: the world looks at this collider in its next sync.
    void TransformTouched() override;

    bool _isTrigger = false;
    Vector3 _center;

    // Kept by PhysicsWorld while the collider is in the world.
    PhysicsWorld* _world = nullptr;
    Rigidbody* _owner = nullptr;
    std::uint32_t _serial = 0;
    std::uint64_t _order = 0;  // place in the world's list: later entries have larger values
    bool _moved = false;       // on the world's list of colliders to look at in the next sync
    std::unique_ptr<btCollisionShape> _shape;
    /// Own collision object (static colliders and triggers); solid colliders of a body live in
    /// the body's shape instead.
    std::unique_ptr<btCollisionObject> _object;
    int _childIndex = -1;
    unsigned _seenChange = ~0u;
    std::uint64_t _seenTopology = 0;  // PhysicsWorld::Topology() when its body was last looked up
    int _seenLayer = 0;
    Vector3 _shapeScale;
};

}  // namespace engine
