/*
 * Computes a sprite's box from the larger scaled side on all three axes, so rotation doesn't
 * change it.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    Vector3 s = transform().lossyScale();
    float r = std::max(std::abs(size.x * s.x), std::abs(size.y * s.y));
    return Bounds(transform().position(), {r, r, r});
}

}  // namespace engine
