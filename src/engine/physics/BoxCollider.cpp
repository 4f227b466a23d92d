/*
 * Turns the full size and the object's scale into Bullet's box, rebuilding it when the size is
 * set.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    _size = Vector3::Max(size, Vector3::zero());
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 s) const {
    // Bullet takes half extents. The absolute value handles mirrored scales and the floor keeps
    // flat boxes from having zero thickness: size 2 at scale -3 gives 3.
    auto half = [](float size, float scale) { return std::max(1e-4f, 0.5f * size * std::fabs(scale)); };
    return std::make_unique<btBoxShape>(
        btVector3(half(_size.x, s.x), half(_size.y, s.y), half(_size.z, s.z)));
}

}  // namespace engine
