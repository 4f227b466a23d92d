#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/ComponentList.h"

namespace engine {

class Camera;
class Context;
class Light;
class RendererComponent;

/// The cameras, renderers and lights that are active and enabled, in awake order, kept by the
/// components themselves as they are enabled and disabled: the renderer (and the headless
/// visibility pass) reads them every frame instead of scanning the scene.
class RenderLists {
public:
    /// The current context's lists.
    static RenderLists& Current();

    ComponentList cameras;
    ComponentList renderers;
    ComponentList lights;

    /// The renderers as a plain list, rebuilt only when the membership changed; valid until the
    /// next change (a renderer enabled or disabled), so walks whose callbacks may change it copy.
    const std::vector<RendererComponent*>& Renderers();

private:
    std::vector<RendererComponent*> _renderers;
    std::uint64_t _renderersVersion = ~std::uint64_t{0};
};

}  // namespace engine
