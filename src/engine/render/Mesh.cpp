/*
 * Keeps a mesh's derived data in step with its raw vertex and index lists. The editing methods
 * rewrite those lists and end in MarkChanged, which renews the bounds and raises the version. Code
 * that edits the public lists directly has to make that call itself.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {
namespace {
// Atomic, so meshes built on different threads draw different ids.
std::atomic<std::uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : _id(g_nextMeshId++) {}

void Mesh::MarkChanged() {
    ++_version;
    if (vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    Vector3 lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::MakeFlat() {
    std::vector<MeshVertex> flat;
    flat.reserve(indices.size());
    // Three indices make one triangle; one or two left over at the end are dropped.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshVertex a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position).normalized();
        a.normal = b.normal = c.normal = n;
        flat.push_back(a);
        flat.push_back(b);
        flat.push_back(c);
    }
    vertices = std::move(flat);
    indices.resize(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    for (auto& v : vertices) v.normal = Vector3::zero();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto& a = vertices[indices[i]];
        auto& b = vertices[indices[i + 1]];
        auto& c = vertices[indices[i + 2]];
        // Left unnormalized, the cross product is twice the triangle's area long, so larger
        // triangles pull the shared normal harder.
        Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& v : vertices) v.normal = v.normal.normalized();
    MarkChanged();
}

void Mesh::SetColor(Color c) {
    for (auto& v : vertices) v.color = c;
    MarkChanged();
}

void Mesh::Append(const Mesh& other, Vector3 offset, Vector3 scale) {
    // Taken before any vertex is added: with 24 already here, the other mesh's index 3 becomes 27.
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position = Vector3::Scale(v.position, scale) + offset;
        vertices.push_back(v);
    }
    for (auto i : other.indices) indices.push_back(base + i);
    MarkChanged();
}

}  // namespace engine
