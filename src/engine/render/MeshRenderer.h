#pragma once
#include "engine/render/RendererComponent.h"

namespace engine {

class Mesh;

/// Draws the mesh of the MeshFilter on its object with its material.
class MeshRenderer : public RendererComponent {
public:
    std::string_view TypeName() const override { return "MeshRenderer"; }

    /// The mesh to draw (from the MeshFilter), or null.
    const Mesh* mesh() const;
    Bounds bounds() const override;
};

}  // namespace engine
