#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

/// One corner of a mesh triangle.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    /// Multiplied with the material's main colour (procedural meshes paint detail this way).
    Color color = Color::white();
};

/// Triangles in CPU memory. The renderer uploads a mesh when it first draws it and again after
/// each change (`version`); the mesh itself never touches GL, so it can live in headless runs.
class Mesh {
public:
    Mesh();

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Recomputes the bounds and bumps the version; call after editing vertices or indices.
    void MarkChanged();
    /// Replaces shared vertices by one copy per triangle with the face normal (flat, low-poly look).
    void MakeFlat();
    /// Smooth normals from the triangles that share each vertex.
    void RecalculateNormals();
    /// Paints every vertex.
    void SetColor(Color c);
    /// Appends another mesh, moved by `offset` and scaled by `scale`.
    void Append(const Mesh& other, Vector3 offset = {}, Vector3 scale = Vector3::one());

    const Bounds& bounds() const { return _bounds; }
    /// Unique per mesh object; the renderer keys its GPU buffers by it.
    std::uint64_t id() const { return _id; }
    std::uint64_t version() const { return _version; }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

private:
    Bounds _bounds;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

}  // namespace engine
