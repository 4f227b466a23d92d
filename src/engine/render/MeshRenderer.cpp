#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/render/GlmConvert.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

const Mesh* MeshRenderer::mesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    const Transform& t = transform();
    if (!m) return Bounds(t.position(), {});
    // Transform the local box's centre and fold the extents through the absolute matrix.
    glm::mat4 w = LocalToWorld(t);
    glm::vec3 c = glm::vec3(w * glm::vec4(ToGlm(m->bounds().center), 1.0f));
    Vector3 e = m->bounds().extents;
    glm::vec3 ext(0.0f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) ext[i] += std::fabs(w[j][i]) * e[j];
    }
    Bounds b;
    b.center = FromGlm(c);
    b.extents = FromGlm(ext);
    return b;
}

}  // namespace engine
