#pragma once
#include <cstdint>

#include "engine/render/RendererComponent.h"
#include "engine/scene/Ref.h"

namespace engine {

class Mesh;
class MeshFilter;

/// Draws the mesh of the MeshFilter on its object with its material.
class MeshRenderer : public RendererComponent {
public:
    std::string_view TypeName() const override { return "MeshRenderer"; }

    /// The mesh to draw (from the MeshFilter), or null.
    const Mesh* mesh() const;
    /// Recomputed only when the transform (or an ancestor) or the mesh's box changed:
    /// the visibility pass asks every renderer every frame, and most of them stand still.
    Bounds bounds() const override;

private:
    mutable Ref<MeshFilter> _filter;  // the object's MeshFilter as last found
    // World bounds depend only on the mesh's local box and the transform: both are the key.
    mutable Bounds _bounds;
    mutable Bounds _boundsLocal;
    mutable unsigned _boundsChange = 0;
    mutable bool _boundsValid = false;
};

}  // namespace engine
