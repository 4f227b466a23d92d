#pragma once
#include <vector>

#include "engine/math/Vector3.h"

/// Geometry on the arena's ground plane (x-z).
class MathUtils {
public:
    /// Whether `point` lies inside the closed polygon `vertices` (last joined to first), by a
    /// horizontal ray that counts crossings on both sides; a point exactly on a crossing counts
    /// as inside. Only x and z are used.
    static bool PolygonIsContainPoint(const engine::Vector3& point,
                                      const std::vector<engine::Vector3>& vertices);
};
