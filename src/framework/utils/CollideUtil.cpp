/*
 * Computes surface points for boxes and spheres from a transform and the collider's local shape.
 * The box form works in local space and converts back at the end, while the sphere form works in
 * world space throughout.
 */
#include "framework/utils/CollideUtil.h"

#include <algorithm>
#include <cmath>

namespace NorkCore {

engine::Vector3 CollideUtil::ClosestPointOnBox(const engine::Transform& transform, engine::Vector3 center,
                                               engine::Vector3 size, engine::Vector3 to) {
    const engine::Vector3 half = size * 0.5f;
    engine::Vector3 local = transform.InverseTransformPoint(to) - center;
    // Clamping brings an outside point onto the box; an inside point passes unchanged and relies
    // on the push below. With size (2, 2, 2), local (0.5, 0.2, 0.1) stays put and then becomes (1,
    // 0.2, 0.1).
    for (int i = 0; i < 3; ++i) local[i] = std::clamp(local[i], -std::abs(half[i]), std::abs(half[i]));
    const float dx = std::abs(local.x), dy = std::abs(local.y), dz = std::abs(local.z);
    auto sign = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
    if (dx > dy && dx > dz) {
        local.x = sign(local.x) * half.x;
    } else if (dy > dx && dy > dz) {
        local.y = sign(local.y) * half.y;
    } else if (dz > dx && dz > dy) {
        local.z = sign(local.z) * half.z;
    }
    return transform.TransformPoint(local + center);
}

engine::Vector3 CollideUtil::ClosestPointOnSphere(const engine::Transform& transform, engine::Vector3 center,
                                                  float radius, engine::Vector3 to) {
    const engine::Vector3 worldCenter = transform.TransformPoint(center);
    return worldCenter + (to - worldCenter).normalized() * (radius * transform.localScale().x);
}

}  // namespace NorkCore
