#pragma once
#include <memory>
#include <string>

#include "engine/assets/Template.h"

namespace engine {
class GameObject;
}

/// Loads scene-object templates by path: the ground tile and the snake body at startup, and
/// whatever else a caller names.
class ObjectManager {
public:
    static ObjectManager& GetInstance();

    /// Loads the ground-tile and snake-body templates.
    void Init();
    /// A new copy of the template at "SceneObject/" + path (null when it is missing).
    engine::GameObject* GetSceneObject(const std::string& path);
    /// The template itself at "SceneObject/" + path.
    std::shared_ptr<const engine::Template> GetSceneTemplate(const std::string& path) const;
    /// A new copy of the template at a path taken unchanged ("Effect/shandian003").
    engine::GameObject* GetResourcesObject(const std::string& path);
    std::shared_ptr<const engine::Template> GetOneObject(const std::string& name) const {
        return GetSceneTemplate(name);
    }
    /// A new copy of the snake-body template (null when it is missing).
    engine::GameObject* CreateSnakeBodyObject();

    const std::shared_ptr<const engine::Template>& groundTile() const { return _groundTile; }
    const std::shared_ptr<const engine::Template>& snakeBody() const { return _snakeBody; }

private:
    std::shared_ptr<const engine::Template> _groundTile;
    std::shared_ptr<const engine::Template> _snakeBody;
};
