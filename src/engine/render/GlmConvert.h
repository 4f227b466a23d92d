#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromGlm(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::quat ToGlm(Quaternion q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
inline glm::vec4 ToGlm(Color c) {
    return {c.r, c.g, c.b, c.a};
}

/// Translation * rotation * scale of the transform in world space (the scale is the lossy one,
/// which is exact for the unsheared hierarchies the game builds).
inline glm::mat4 LocalToWorld(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(ToGlm(t.rotation()));
    Vector3 s = t.lossyScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(ToGlm(t.position()), 1.0f);
    return m;
}

}  // namespace engine
