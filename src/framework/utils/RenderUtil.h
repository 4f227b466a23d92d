#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/scene/GameObject.h"

namespace NorkCore {

/// Render bounds of object groups and grid line rasterisation.
class RenderUtil {
public:
    /// The render bounds of an object's renderer, or nothing when it has none.
    using RendererBounds = std::function<std::optional<engine::Bounds>(const engine::GameObject&)>;

    /// The bounds enclosing the render bounds of the object's direct children that have a
    /// renderer, grown from the average of their centres; all-zero bounds when none has one.
    static engine::Bounds CalculateCombinedMesh(const engine::GameObject& object);
    /// The same with the children's bounds given by `boundsOf`.
    static engine::Bounds CalculateCombinedMesh(const engine::GameObject& object,
                                                const RendererBounds& boundsOf);
    /// Fills `paths` (cleared first) with the grid points of the line from start to end, both
    /// included (Bresenham); returns true.
    static bool LinePath(engine::Vector2Int start, engine::Vector2Int end,
                         std::vector<engine::Vector2Int>& paths);
};

}  // namespace NorkCore
