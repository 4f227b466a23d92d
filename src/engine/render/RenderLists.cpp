/*
 * Gives out the current context's lists and turns the renderer list into a plain vector, refilled
 * only when the list's version has moved.
 */
#include "engine/render/RenderLists.h"

#include "engine/core/Context.h"
#include "engine/render/RendererComponent.h"

namespace engine {

RenderLists& RenderLists::Current() {
    return Context::Current().Service<RenderLists>();
}

const std::vector<RendererComponent*>& RenderLists::Renderers() {
    if (_renderersVersion != renderers.version()) {
        _renderers.clear();
        _renderers.reserve(renderers.size());
        renderers.ForEach<RendererComponent>([this](RendererComponent& r) { _renderers.push_back(&r); });
        // Stored after the refill, so later calls with unchanged membership return at once.
        _renderersVersion = renderers.version();
    }
    return _renderers;
}

}  // namespace engine
