#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along a local axis (`direction` 0 = x, 1 = y, 2 = z); `height` includes the caps.
class CapsuleCollider : public Collider {
public:
    std::string_view TypeName() const override { return "CapsuleCollider"; }

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    /// Sets the axis; values outside 0..2 are clamped.
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 lossyScale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
