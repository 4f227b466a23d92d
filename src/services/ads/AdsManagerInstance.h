#pragma once
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

/// The one instance of an ad manager component in the current context: the one found in the
/// scene, else a copy of its template at `templatePath`, else (template missing or without the
/// component; logged) a bare object named `objectName` carrying a default one. Never destroyed.
template <typename T>
T& AdsManagerInstance(const char* templatePath, const char* objectName) {
    struct Slot {
        engine::Ref<T> instance;
    };
    Slot& slot = engine::Context::Current().Service<Slot>();
    if (T* live = slot.instance.Get()) return *live;
    auto& scene = engine::Context::Current().scene();
    T* found = scene.template FindObjectOfType<T>(true);
    if (!found) {
        if (engine::GameObject* go = engine::Instantiate(engine::Resources::Load(templatePath))) {
            found = go->GetComponent<T>();
            if (!found) {
                engine::Log::Error("\"{}\" carries no {}", templatePath, objectName);
                scene.Destroy(go);
            }
        }
    }
    if (!found) found = &scene.CreateGameObject(objectName).template AddComponent<T>();
    slot.instance = found;
    return *found;
}
