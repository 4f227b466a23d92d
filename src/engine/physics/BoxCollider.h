#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` (full extents, local axes, scaled by the object's scale).
class BoxCollider : public Collider {
public:
    std::string_view TypeName() const override { return "BoxCollider"; }

    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 lossyScale) const override;

private:
    Vector3 _size = Vector3::one();
};

}  // namespace engine
