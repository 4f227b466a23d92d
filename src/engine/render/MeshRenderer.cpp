/*
 * Looks up the object's MeshFilter through a cached reference, refreshed once the filter is gone
 * or queued for destruction, and builds the world box from that mesh's local box, comparing box
 * values rather than mesh pointers to decide whether the last result still holds.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/render/GlmConvert.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

const Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = _filter.Get();
    if (!f || f->IsDestroyQueued()) {
        f = GetComponent<MeshFilter>();
        _filter = f;
    }
    return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    const Transform& t = transform();
    if (!m) return Bounds(t.position(), {});
    const Bounds& local = m->bounds();
    auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    if (_boundsValid && _boundsChange == t.changeCount() && same(local.center, _boundsLocal.center) &&
        same(local.extents, _boundsLocal.extents))
        return _bounds;
    // Transform the local box's centre and fold the extents through the absolute matrix.
    glm::mat4 w = LocalToWorld(t);
    glm::vec3 c = glm::vec3(w * glm::vec4(ToGlm(m->bounds().center), 1.0f));
    Vector3 e = m->bounds().extents;
    glm::vec3 ext(0.0f);
    // glm indexes columns first, so w[j][i] is row i, column j. Absolute values keep the box
    // enclosing under rotation: extents of 1 turned 45 degrees about y give 0.707 + 0.707 = 1.414
    // along x.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) ext[i] += std::fabs(w[j][i]) * e[j];
    }
    _bounds.center = FromGlm(c);
    _bounds.extents = FromGlm(ext);
    _boundsLocal = local;
    _boundsChange = t.changeCount();
    _boundsValid = true;
    return _bounds;
}

}  // namespace engine
