/*
 * Builds one vertex per polygon point, facing -z, and takes the triangles from Triangulator2D.
 */
#include "elements/ground/CreateMesh.h"

#include "elements/ground/Triangulator2D.h"
#include "engine/render/Mesh.h"

std::shared_ptr<engine::Mesh> CreateMesh::CreatMeshByPoints(const std::vector<engine::Vector2>& points) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "patch";
    mesh->vertices.reserve(points.size());
    for (const engine::Vector2& p : points) {
        engine::MeshVertex v;
        v.position = {p.x, p.y, 0.0f};
        v.normal = {0.0f, 0.0f, -1.0f};
        v.uv = p;
        mesh->vertices.push_back(v);
    }
    // The indices number the input points, so the vertices must stay in the same order as points.
    // With no triangles the index list stays empty, which CreateBrush tests.
    for (int i : Triangulator2D(points).Triangulate()) mesh->indices.push_back(static_cast<std::uint32_t>(i));
    mesh->MarkChanged();
    return mesh;
}
