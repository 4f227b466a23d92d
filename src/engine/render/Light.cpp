/*
 * Keeps enabled lights in the shared render list and picks one from it for the scene. Without a
 * current context there is no light.
 */
#include "engine/render/Light.h"

#include "engine/core/Context.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/GameObject.h"

namespace engine {

Light* Light::Find() {
    if (!Context::HasCurrent()) return nullptr;
    Light* found = nullptr;
    RenderLists::Current().lights.ForEach<Light>([&](Light& l) {
        // The first light in list order wins; those queued for destruction are passed over.
        if (!found && !l.IsDestroyQueued() && !l.gameObject().IsDestroyQueued()) found = &l;
    });
    return found;
}

void Light::OnActiveAndEnabledChanged(bool now) {
    auto& list = RenderLists::Current().lights;
    if (now) {
        list.Add(*this);
    } else {
        list.Remove(*this);
    }
}

}  // namespace engine
