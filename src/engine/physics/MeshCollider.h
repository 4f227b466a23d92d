#pragma once
#include "engine/physics/BoxCollider.h"

namespace engine {

/// A mesh collider of a template, approximated by a box of the given `size` (the arena's meshes
/// are boxes and slabs).
class MeshCollider : public BoxCollider {
public:
    std::string_view TypeName() const override { return "MeshCollider"; }
};

}  // namespace engine
