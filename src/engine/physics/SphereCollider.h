#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; its radius is scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    std::string_view TypeName() const override { return "SphereCollider"; }

    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 lossyScale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
