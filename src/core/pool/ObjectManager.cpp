/*
 * Turns template paths into scene objects: Init caches the two common templates, and the other
 * methods load by path and return a fresh copy, or null when no template comes back.
 */
#include "core/pool/ObjectManager.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"

ObjectManager& ObjectManager::GetInstance() {
    return engine::Context::Current().Service<ObjectManager>();
}

void ObjectManager::Init() {
    _groundTile = GetSceneTemplate("Ground/ground_tile");
    _snakeBody = GetSceneTemplate("Snake/snake_body");
}

std::shared_ptr<const engine::Template> ObjectManager::GetSceneTemplate(const std::string& path) const {
    return engine::Resources::Load("SceneObject/" + path);
}

engine::GameObject* ObjectManager::GetSceneObject(const std::string& path) {
    auto t = GetSceneTemplate(path);
    return t ? engine::Instantiate(t) : nullptr;
}

engine::GameObject* ObjectManager::GetResourcesObject(const std::string& path) {
    auto t = engine::Resources::Load(path);
    return t ? engine::Instantiate(t) : nullptr;
}

engine::GameObject* ObjectManager::CreateSnakeBodyObject() {
    // Loads the template on demand when Init has not run or found nothing, so a later call can
    // still succeed.
    if (!_snakeBody) _snakeBody = GetSceneTemplate("Snake/snake_body");
    return _snakeBody ? engine::Instantiate(_snakeBody) : nullptr;
}
