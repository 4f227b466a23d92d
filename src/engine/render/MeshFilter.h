#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::string_view TypeName() const override { return "MeshFilter"; }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
