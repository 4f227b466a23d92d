#pragma once
#include <memory>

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

    /// World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    /// Seen by some camera in the last rendered frame.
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
