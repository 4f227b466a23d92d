#pragma once
#include <memory>

#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace engine::ui {
class Canvas;
class EventSystem;
}  // namespace engine::ui

namespace NorkCore {

class IResourceLoader;

/// What the caller hands to the application root when building it; any entry may be empty.
class GameApplicationInfo {
public:
    engine::Ref<engine::Camera> GameCamera;
    /// Filled in by the UI canvas module when it makes the UI camera.
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::ui::Canvas> UiCanvas;
    engine::Ref<engine::Transform> Stage;
    engine::Ref<engine::ui::EventSystem> EventSystem;
    /// A custom loader; when empty the root makes a `GameResources`.
    std::shared_ptr<IResourceLoader> GameResourcesLoader;
};

}  // namespace NorkCore
