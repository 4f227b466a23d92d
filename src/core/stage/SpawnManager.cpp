/*
 * Keeps one shared list of weak references to stars and the "Spawn" object that other parts attach
 * to. Stars enter and leave through AddStar and RemoveStar, and a destroyed star may stay listed
 * as an empty reference, so StarCount counts just the references that still resolve.
 * DestoryAllStar works from the front because destroying a star can change the list under it.
 */
#include "core/stage/SpawnManager.h"

#include <algorithm>

#include "elements/stars/Star.h"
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
    // An empty reference means the object was not made yet or is gone, so a later call makes a new
    // one.
    if (!_spawnContainer)
        _spawnContainer = &engine::Context::Current().scene().CreateGameObject("Spawn").transform();
    return _spawnContainer.Get();
}

void SpawnManager::AddStar(Star& star) {
    engine::Ref<Star> ref(&star);
    if (std::find(allStar.begin(), allStar.end(), ref) == allStar.end()) allStar.push_back(ref);
}

void SpawnManager::RemoveStar(Star& star) {
    engine::Ref<Star> ref(&star);
    auto it = std::find(allStar.begin(), allStar.end(), ref);
    if (it != allStar.end()) allStar.erase(it);
}

void SpawnManager::DestoryAllStar() {
    while (!allStar.empty()) {
        engine::Ref<Star> first = allStar.front();
        if (Star* star = first.Get()) star->DestoryStar();
        // A star gone already, or one whose destroy left it listed, must not stop the loop.
        if (!allStar.empty() && allStar.front() == first) allStar.erase(allStar.begin());
    }
}

int SpawnManager::StarCount() const {
    return static_cast<int>(
        std::count_if(allStar.begin(), allStar.end(), [](const auto& s) { return bool(s); }));
}
