#include "engine/render/Light.h"

#include "engine/core/Context.h"
#include "engine/scene/Scene.h"

namespace engine {

Light* Light::Find() {
    if (!Context::HasCurrent()) return nullptr;
    for (Light* l : Context::Current().scene().FindObjectsOfType<Light>()) {
        if (l->enabled()) return l;
    }
    return nullptr;
}

}  // namespace engine
