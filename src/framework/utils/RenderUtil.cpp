/*
 * Combines the bounds of an object's direct children and rasterises lines on an integer grid. Both
 * work on their arguments alone, and the first bounds form only supplies a callback that reads
 * each child's renderer.
 */
#include "framework/utils/RenderUtil.h"

#include <cstdlib>

#include "engine/render/RendererComponent.h"

namespace NorkCore {

engine::Bounds RenderUtil::CalculateCombinedMesh(const engine::GameObject& object) {
    return CalculateCombinedMesh(object, [](const engine::GameObject& go) -> std::optional<engine::Bounds> {
        if (const auto* r = go.GetComponent<engine::RendererComponent>()) return r->bounds();
        return std::nullopt;
    });
}

engine::Bounds RenderUtil::CalculateCombinedMesh(const engine::GameObject& object,
                                                 const RendererBounds& boundsOf) {
    std::vector<engine::Bounds> found;
    if (boundsOf) {
        // Neither the object itself nor deeper descendants are asked; a child for which the
        // callback returns nothing is left out.
        for (const engine::Transform* child : object.transform().children()) {
            if (auto b = boundsOf(child->gameObject())) found.push_back(*b);
        }
    }
    if (found.empty()) return engine::Bounds(engine::Vector3::zero(), engine::Vector3::zero());
    engine::Vector3 center;
    for (const auto& b : found) center += b.center;
    center /= static_cast<float>(found.size());
    // Growing starts from the mean of the centres, a point already within the children's extent;
    // starting at the origin could stretch the box to include it.
    engine::Bounds combined(center, engine::Vector3::zero());
    for (const auto& b : found) combined.Encapsulate(b);
    return combined;
}

bool RenderUtil::LinePath(engine::Vector2Int start, engine::Vector2Int end,
                          std::vector<engine::Vector2Int>& paths) {
    paths.clear();
    const int dx = std::abs(end.x - start.x), dy = std::abs(end.y - start.y);
    const int sx = end.x >= start.x ? 1 : -1, sy = end.y >= start.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int longer = xMajor ? dx : dy, shorter = xMajor ? dy : dx;
    engine::Vector2Int p = start;
    // The error is kept doubled so "reaches half a step" stays in integers.
    int error = 0;
    paths.push_back(p);
    // Each step moves one cell along the longer axis and sometimes one along the shorter, so the
    // path has longer + 1 points, or one when start equals end. From (0,0) to (5,2) the error
    // reaches 5 at steps 2 and 4, giving (1,0), (2,1), (3,1), (4,2), (5,2).
    for (int i = 0; i < longer; ++i) {
        if (xMajor) {
            p.x += sx;
        } else {
            p.y += sy;
        }
        error += 2 * shorter;
        if (error >= longer) {
            if (xMajor) {
                p.y += sy;
            } else {
                p.x += sx;
            }
            error -= 2 * longer;
        }
        paths.push_back(p);
    }
    return true;
}

}  // namespace NorkCore
