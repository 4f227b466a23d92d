#pragma once
#include <cstddef>

namespace engine {

/// Registers the render components with the template registry: "Camera", "Light", "MeshFilter",
/// "MeshRenderer", "SpriteRenderer", "ParticleSystem", "TrailRenderer", "Animation".
void RegisterRenderComponents();

/// How many keys (mesh fields) the process-wide cache of template meshes holds; a key whose mesh
/// is gone is dropped as the cache grows.
std::size_t SharedMeshKeyCount();

}  // namespace engine
