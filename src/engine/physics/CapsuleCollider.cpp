/*
 * Turns radius, height and axis into one of Bullet's three capsule shapes. The setters bring their
 * input into range and then ask for a rebuild, so MakeShape can rely on the stored fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(0.0f, radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(0.0f, height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = std::clamp(direction, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 s) const {
    // The radius scales with the larger of the two cross axes, the height with the capsule axis.
    Vector3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    float radiusScale =
        _direction == 0 ? std::max(a.y, a.z) : (_direction == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y));
    float radius = std::max(1e-4f, _radius * radiusScale);
    float height = _height * a[_direction];
    // Bullet wants only the length between the cap centres. Radius 0.5 and height 2 at unit scale
    // leave 2 - 1 = 1; a height below two radii leaves 0, which is a sphere.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            // Bullet's plain capsule lies along y, which is direction 1.
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace engine
