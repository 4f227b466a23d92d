#include "core/stage/SpawnManager.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

SpawnManager& SpawnManager::Instance() {
    return engine::Context::Current().Service<SpawnManager>();
}

void SpawnManager::Init() {
    Instance().GetSpawnContainer();
}

engine::Transform* SpawnManager::GetSpawnContainer() {
    if (!_spawnContainer)
        _spawnContainer = &engine::Context::Current().scene().CreateGameObject("Spawn").transform();
    return _spawnContainer.Get();
}

void SpawnManager::AddStar(engine::Component& star) {
    engine::Ref<engine::Component> ref(&star);
    if (std::find(allStar.begin(), allStar.end(), ref) == allStar.end()) allStar.push_back(ref);
}

void SpawnManager::RemoveStar(engine::Component& star) {
    engine::Ref<engine::Component> ref(&star);
    auto it = std::find(allStar.begin(), allStar.end(), ref);
    if (it != allStar.end()) allStar.erase(it);
}

void SpawnManager::DestoryAllStar() {
    while (!allStar.empty()) {
        engine::Ref<engine::Component> first = allStar.front();
        engine::Component* star = first.Get();
        if (star) {
            if (destroyStar) {
                destroyStar(*star);
            } else {
                star->gameObject().SetActive(false);
            }
        }
        // A star gone already, or one whose destroy left it listed, must not stop the loop.
        if (!allStar.empty() && allStar.front() == first) allStar.erase(allStar.begin());
    }
}

int SpawnManager::StarCount() const {
    return static_cast<int>(
        std::count_if(allStar.begin(), allStar.end(), [](const auto& s) { return bool(s); }));
}
