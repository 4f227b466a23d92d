#pragma once
#include <memory>
#include <stdexcept>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "framework/camera/GameCameraConfig.h"

namespace NorkCore {

/// The camera's setting object: applies clipping planes, view level, rotation and position
/// from the configuration.
class GameCameraBase {
public:
    GameCameraBase(engine::Ref<engine::Camera> camera, std::shared_ptr<GameCameraConfig> config)
        : Config(std::move(config)), _camera(camera) {}
    virtual ~GameCameraBase() = default;

    virtual engine::Vector3 GetPosition() { return _position; }
    virtual void SetPosition(engine::Vector3 p);
    virtual void SetRotation(engine::Vector3 r);

    /// Sets the view level and applies its size.
    void SetViewLevel(int level);
    /// Orthographic size when the camera is orthographic, field of view otherwise.
    void SetViewSize(float size);
    float GetViewSizeValue() const;

    int ViewLevel = 0;
    std::shared_ptr<GameCameraConfig> Config;

protected:
    /// Throws std::runtime_error("camera far clipping plane can not less than near!") when far is
    /// not beyond near.
    void Initialize();

    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _position;
    engine::Vector3 _rotation;
};

/// Orthographic camera used by the game.
class GameCamera3D : public GameCameraBase {
public:
    GameCamera3D(engine::Ref<engine::Camera> camera, std::shared_ptr<GameCameraConfig> config);
};

/// Orthographic camera kept at z = -10 (not used by the game); its rotation is applied as given.
class GameCamera2D : public GameCameraBase {
public:
    static constexpr float Z_POS = -10.0f;
    GameCamera2D(engine::Ref<engine::Camera> camera, std::shared_ptr<GameCameraConfig> config);
    void SetPosition(engine::Vector3 p) override;
};

}  // namespace NorkCore
