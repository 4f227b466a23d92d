#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "framework/camera/CameraControllerBase.h"
#include "framework/camera/GameCameraBase.h"
#include "framework/camera/GameCameraConfig.h"
#include "framework/module/GameApplicationModule.h"
#include "framework/module/IRoutineExecutor.h"

namespace engine {
class RenderTexture;
}

namespace NorkCore {

/// A rectangle in world x-y: lower-left corner and size.
struct ViewBounds {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// The game camera module: the one scene camera under a "CameraContainer", its setting object,
/// screen/world conversions, the active controller, render to texture and a container shake.
class GameCamera : public GameApplicationModule {
public:
    /// Builds the module at once; throws the clipping-plane error when far is not beyond near.
    GameCamera(GameApplication* application, std::shared_ptr<GameCameraConfig> config,
               engine::Ref<engine::Camera> camera = nullptr);
    ~GameCamera() override;

    void MoveTo(engine::Vector3 point);
    void Move(engine::Vector2 delta);
    void SetViewStartPosition(engine::Vector2 v);
    engine::Vector2 ViewStartPosition;

    void SetViewSize(float size);
    engine::Vector2 GetViewSize() const;
    engine::Vector2 GetViewSize(float size) const;
    ViewBounds GetViewBounds() const;
    float GetScreenRatio() const { return _screenRatio; }
    engine::Vector2 GetScreenSize() const { return _screenSize; }
    engine::Vector2 GetHalfScreenSize() const { return _halfScreenSize; }
    engine::Vector2 GetScreenPixelDimensions() const;

    engine::Vector3 GetScreenPointFromWorldPosition(engine::Vector3 position) const;
    /// The world point under a screen point (at depth 0), with z set to 0.
    engine::Vector3 GetPositionFromScreenPoint(engine::Vector2 screenPoint) const;
    engine::Camera* GetCamera() const { return _camera.Get(); }
    engine::Transform* GetCameraContainer() const { return _cameraContainer.Get(); }
    GameCameraBase* GetCameraSetting() const { return _cameraSetting.get(); }
    CameraControllerBase* GetActiveController() const { return _cameraController.Get(); }

    void StartFollow(IMove* target);
    void Stop();
    void Pause();
    void Resume();
    float GetLeftViewLine();
    bool GetIsStartMove();

    template <typename T>
    void AddCameraController(bool enableImmediately);
    template <typename T>
    void EnableCameraController(bool enabled);
    template <typename T>
    void RemoveCameraController();
    void DisableAllCameraController();

    /// Renders the camera once into `target`; unless `continued`, the camera goes back to the screen.
    void RenderTexture(std::shared_ptr<engine::RenderTexture> target, bool continued = false);
    void StopRenderTexture();

    /// Shakes the container by up to `power` every `sustain` seconds for `span` seconds.
    void Shake(float power, float span, float sustain);
    void StopShake();
    bool IsShaking() const { return _shakeHandle.IsRunning(); }
    /// Where the shake routine runs: the application's runner (taken from the application the
    /// module belongs to); without one, the active controller.
    void SetRoutineExecutor(IRoutineExecutor* executor) { _executor = executor; }

protected:
    void InitModule() override;

private:
    engine::Routine ShakeRoutine(float power, float span, float sustain);

    std::shared_ptr<GameCameraConfig> _cameraConfig;
    engine::Ref<engine::Transform> _cameraContainer;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _cameraTransform;
    std::unique_ptr<GameCameraBase> _cameraSetting;
    float _screenRatio = 1.0f;
    engine::Ref<CameraControllerBase> _cameraController;
    engine::Vector2 _screenSize;
    engine::Vector2 _halfScreenSize;
    engine::RoutineHandle _shakeHandle;
    IRoutineExecutor* _executor = nullptr;
    engine::Ref<engine::Component> _shakeOwner;
};

template <typename T>
void GameCamera::AddCameraController(bool enableImmediately) {
    engine::GameObject& go = _camera->gameObject();
    if (go.GetComponent<T>()) return;
    T& c = go.AddComponent<T>();
    c.Init(this);
    c.SetEnabled(enableImmediately);
    if (enableImmediately) _cameraController = &c;
}

template <typename T>
void GameCamera::EnableCameraController(bool enabled) {
    T* c = _camera->gameObject().template GetComponent<T>();
    if (!c) return;
    if (CameraControllerBase* active = _cameraController.Get()) active->SetEnabled(false);
    _cameraController = c;
    c->SetEnabled(enabled);
}

template <typename T>
void GameCamera::RemoveCameraController() {
    engine::GameObject& go = _camera->gameObject();
    std::vector<T*> all = go.template GetComponents<T>();
    if (all.size() < 2) return;
    T* victim = all.front();
    bool wasActive = _cameraController.Get() == victim;
    go.scene().DestroyImmediate(victim);
    if (wasActive || !_cameraController) {
        std::vector<T*> rest = go.template GetComponents<T>();
        _cameraController = rest.empty() ? nullptr : rest.front();
    }
}

}  // namespace NorkCore
