#pragma once

namespace engine {

/// Registers Rigidbody, SphereCollider, BoxCollider, CapsuleCollider and MeshCollider (read as a
/// box of its `size`) with the component registry, with readers of their template fields.
void RegisterPhysicsComponents();

}  // namespace engine
