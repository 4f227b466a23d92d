#pragma once

namespace engine {

/// Registers the render components with the template registry: "Camera", "Light", "MeshFilter",
/// "MeshRenderer", "SpriteRenderer", "ParticleSystem", "TrailRenderer", "Animation".
void RegisterRenderComponents();

}  // namespace engine
