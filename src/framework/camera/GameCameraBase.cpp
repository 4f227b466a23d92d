/*
 * Applies the camera configuration to the scene camera and keeps the last position and rotation
 * set through it. Both constructors make the camera orthographic before calling Initialize,
 * because the projection decides whether a view size lands in the orthographic size or the field
 * of view.
 */
#include "framework/camera/GameCameraBase.h"

#include "engine/scene/Transform.h"

namespace NorkCore {

void GameCameraBase::Initialize() {
    // Equal planes are rejected too, before planes, size or transform are touched.
    if (Config->ClippingPlaneFar <= Config->ClippingPlaneNear) {
        throw std::runtime_error("camera far clipping plane can not less than near!");
    }
    _camera->nearClipPlane = Config->ClippingPlaneNear;
    _camera->farClipPlane = Config->ClippingPlaneFar;
    _position = {Config->PositionX, Config->PositionY, Config->PositionZ};
    _rotation = {Config->RotationX, Config->RotationY, Config->RotationZ};
    // Levels past the list use its last entry: level 5 with three sizes picks the third.
    SetViewLevel(Config->CurrentLevel);
    SetRotation(_rotation);
    SetPosition(_position);
}

void GameCameraBase::SetPosition(engine::Vector3 p) {
    _position = p;
    _camera->transform().SetLocalPosition(p);
}

void GameCameraBase::SetRotation(engine::Vector3 r) {
    _rotation = r;
    _camera->transform().SetLocalEulerAngles(r);
}

void GameCameraBase::SetViewLevel(int level) {
    ViewLevel = level;
    SetViewSize(Config->SizeOfLevel(level));
}

void GameCameraBase::SetViewSize(float size) {
    if (_camera->orthographic)
        _camera->orthographicSize = size;
    else
        _camera->fieldOfView = size;
}

float GameCameraBase::GetViewSizeValue() const {
    return _camera->orthographic ? _camera->orthographicSize : _camera->fieldOfView;
}

GameCamera3D::GameCamera3D(engine::Ref<engine::Camera> camera, std::shared_ptr<GameCameraConfig> config)
    : GameCameraBase(camera, std::move(config)) {
    _camera->orthographic = true;
    Initialize();
}

GameCamera2D::GameCamera2D(engine::Ref<engine::Camera> camera, std::shared_ptr<GameCameraConfig> config)
    : GameCameraBase(camera, std::move(config)) {
    _camera->orthographic = true;
    // The configuration is shared, so its other holders see this z as well.
    Config->PositionZ = Z_POS;
    // Called from this constructor rather than the base one, so that the virtual SetPosition
    // inside reaches the override that pins z.
    Initialize();
}

void GameCamera2D::SetPosition(engine::Vector3 p) {
    GameCameraBase::SetPosition({p.x, p.y, Z_POS});
}

}  // namespace NorkCore
