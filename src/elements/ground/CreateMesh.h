#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class Mesh;
}

/// Builds flat meshes from polygons.
class CreateMesh {
public:
    /// A mesh in the x-y plane: vertex i = (x, y, 0), texture coordinate i = the point, and the
    /// ear-clipped triangles, wound as the triangulator winds them.
    static std::shared_ptr<engine::Mesh> CreatMeshByPoints(const std::vector<engine::Vector2>& points);
};
