#pragma once
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

/// Base of everything the renderer draws (mesh, sprite, particle and trail renderers): a
/// material and the visibility state behind OnBecameVisible / OnBecameInvisible.
class RendererComponent : public Component {
public:
    /// The material shared with other renderers (templates hand out one per material asset).
    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        _material = std::move(m);
        _ownsMaterial = false;
    }
    /// This renderer's own material: copied from the shared one on first use, so changing it
    /// changes no other renderer.
    Material& material();
    /// For a renderer copied member-wise from another: gives it a material of its own, as reading
    /// its fields again would, unless the material is a loaded one that every reader shares.
    void SeparateCopiedMaterial();

    /// Draw order within one render queue of opaque meshes: lower orders draw first, then near
    /// before far ("sortingOrder" in templates).
    int sortingOrder = 0;
    /// Multiplied into the material's main colour for this renderer alone ("tint"): shading a
    /// row of objects that share one look needs no material copies, and code that tweens the
    /// material (hurt flashes) keeps its own colours.
    Color tint = Color::white();
    /// Radius of the soft blob shadow the key light lays on the ground (y = 0) under this
    /// renderer ("shadowRadius"); 0 casts none.
    float shadowRadius = 0.0f;
    /// A visual-only offset (in the object's local space) and uniform scale applied on top of the
    /// object's transform when drawing: a look can bob or shrink what is drawn without moving the
    /// object, its collider or its children.
    Vector3 drawOffset;
    float drawScale = 1.0f;

    /// World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    /// Seen by some camera in the last rendered frame. Kept up to date only on objects with a
    /// component that takes OnBecameVisible or OnBecameInvisible: no one else is told.
    bool isVisible() const { return _visible; }

    /// Called by the renderer after culling; raises the became-visible/invisible callbacks on
    /// every component of the object when the state changes.
    void SetVisibleFromCulling(bool visible);

    /// Drawn in the outline pass as well (read from "_OutLineToggle").
    bool castOutline() const { return _material && _material->shaderValues().outline; }

protected:
    void OnDisable() override;
    void OnActiveAndEnabledChanged(bool now) final;

    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    bool _visible = false;
};

}  // namespace engine
