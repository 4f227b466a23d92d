/*
 * Builds the camera rig and routes camera requests to it. The camera sits under a container:
 * movement calls write the camera's local position, while the shake displaces the container, so
 * neither overwrites the other's value. View size goes through the setting object, and follow,
 * pause and resume go to the active controller. The shake is a routine whose handle is kept so
 * that StopShake, also called on destruction, can end it.
 */
#include "framework/camera/GameCamera.h"

#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "framework/application/GameApplication.h"
#include "framework/camera/CameraController.h"

namespace NorkCore {

GameCamera::GameCamera(GameApplication* application, std::shared_ptr<GameCameraConfig> config,
                       engine::Ref<engine::Camera> camera)
    : GameApplicationModule(application, config), _cameraConfig(std::move(config)), _camera(camera) {
    // During construction this virtual call resolves to this class's own InitModule; an override
    // in a derived class would not run.
    InitModule();
}

GameCamera::~GameCamera() {
    // The routine reads this object's members across its waits, so it must be stopped before they
    // are destroyed.
    StopShake();
}

void GameCamera::InitModule() {
    engine::Scene& scene = engine::Context::Current().scene();
    // A camera passed in wins, then the scene's main camera; a new one is made only when both are
    // absent.
    if (!_camera) _camera = engine::Camera::main();
    if (!_camera) {
        engine::GameObject& go = scene.CreateGameObject("GameCameraConfigData");
        _camera = &go.AddComponent<engine::Camera>();
    }
    engine::GameObject& container = scene.CreateGameObject("CameraContainer");
    _cameraContainer = &container.transform();
    _cameraTransform = &_camera->transform();
    _cameraTransform->SetParent(&container.transform(), false);

    if (_cameraConfig->Type == static_cast<int>(GameCameraType::Camera2D)) {
        _cameraSetting = std::make_unique<GameCamera2D>(_camera, _cameraConfig);
    } else {
        _cameraSetting = std::make_unique<GameCamera3D>(_camera, _cameraConfig);
    }
    // The casts prevent integer division, which would turn 1920 / 1080 into 1. The ratio and the
    // screen sizes below are taken once, so a later resize does not change them.
    _screenRatio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // This follows the setting object on purpose: the controller's OnInited writes the camera's
    // rotation, replacing the one just applied from the module configuration.
    AddCameraController<CameraController>(true);
    // The container shake runs on the application's routine runner, which lives as long as the
    // application, not on whichever controller happens to be active.
    if (_gameApplication) _executor = _gameApplication->GetRoutineExecutor();
    _screenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    _halfScreenSize = _screenSize * 0.5f;
}

void GameCamera::MoveTo(engine::Vector3 point) {
    _cameraTransform->SetLocalPosition(point);
}

void GameCamera::Move(engine::Vector2 delta) {
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    engine::Vector3 p = _cameraTransform->localPosition();
    _cameraTransform->SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
}

void GameCamera::SetViewStartPosition(engine::Vector2 v) {
    ViewStartPosition = v;
    MoveTo({v.x, v.y, 0.0f});
}

void GameCamera::SetViewSize(float size) {
    _cameraSetting->SetViewSize(size);
}

engine::Vector2 GameCamera::GetViewSize(float size) const {
    // An orthographic size is half the visible height, hence the doubling: size 9 at 16:9 gives 32
    // by 18.
    return {_screenRatio * 2.0f * size, 2.0f * size};
}

engine::Vector2 GameCamera::GetViewSize() const {
    return GetViewSize(_cameraSetting->GetViewSizeValue());
}

ViewBounds GameCamera::GetViewBounds() const {
    engine::Vector2 s = GetViewSize();
    engine::Vector3 p = _cameraTransform->position();
    // The camera's position is the centre, so half the size leads to the lower-left corner: a 32
    // by 18 view centred on (10, 5) starts at (-6, -4). Camera rotation is not considered.
    return {p.x - s.x * 0.5f, p.y - s.y * 0.5f, s.x, s.y};
}

engine::Vector2 GameCamera::GetScreenPixelDimensions() const {
    return {static_cast<float>(_camera->pixelWidth()), static_cast<float>(_camera->pixelHeight())};
}

engine::Vector3 GameCamera::GetScreenPointFromWorldPosition(engine::Vector3 position) const {
    return _camera->WorldToScreenPoint(position);
}

engine::Vector3 GameCamera::GetPositionFromScreenPoint(engine::Vector2 screenPoint) const {
    engine::Vector3 p = _camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    p.z = 0.0f;
    return p;
}

// Like the calls below, this reaches only the controller active now. Without one they do nothing,
// or return 0 or false. A controller enabled later does not take over the target.
void GameCamera::StartFollow(IMove* target) {
    if (auto* c = _cameraController.Get()) c->StartFollow(target);
}
void GameCamera::Stop() {
    if (auto* c = _cameraController.Get()) c->StopFollow();
}
void GameCamera::Pause() {
    if (auto* c = _cameraController.Get()) c->Pause();
}
void GameCamera::Resume() {
    if (auto* c = _cameraController.Get()) c->Resume();
}
float GameCamera::GetLeftViewLine() {
    auto* c = _cameraController.Get();
    return c ? c->GetLeftViewLine() : 0.0f;
}
bool GameCamera::GetIsStartMove() {
    auto* c = _cameraController.Get();
    return c && c->IsCameraMoving();
}

void GameCamera::DisableAllCameraController() {
    for (CameraControllerBase* c : _camera->gameObject().GetComponents<CameraControllerBase>())
        c->SetEnabled(false);
}

void GameCamera::RenderTexture(std::shared_ptr<engine::RenderTexture> target, bool continued) {
    _camera->targetTexture = std::move(target);
    _camera->Render();
    // With `continued` the texture stays attached until StopRenderTexture or a later call without
    // the flag.
    if (!continued) _camera->targetTexture.reset();
}

void GameCamera::StopRenderTexture() {
    _camera->targetTexture.reset();
}

// Each pass jumps to a random x-y offset, holds it for `sustain`, then recentres the container.
// The container is fetched anew after the wait because it may be gone by then.
engine::Routine GameCamera::ShakeRoutine(float power, float span, float sustain) {
    float timer = 0.0f;
    while (timer < span) {
        if (auto* c = _cameraContainer.Get()) {
            c->SetLocalPosition(
                {engine::Random::Range(-power, power), engine::Random::Range(-power, power), 0.0f});
        }
        co_await engine::WaitForSeconds(sustain);
        if (auto* c = _cameraContainer.Get()) c->SetPosition(engine::Vector3::zero());
        // The resuming frame's time counts on top of the wait. With span 0.25, sustain 0.05 and
        // 0.01 s frames, each pass adds 0.06, so the fifth pass, begun at 0.24, is the last.
        timer += engine::Time::deltaTime() + sustain;
    }
    _shakeHandle = {};
}

void GameCamera::Shake(float power, float span, float sustain) {
    if (_executor) {
        _shakeHandle = _executor->StartRoutine(ShakeRoutine(power, span, sustain));
        return;
    }
    CameraControllerBase* owner = _cameraController.Get();
    if (!owner) return;
    // The owner is remembered because the active controller may change before StopShake, which has
    // to stop the routine on the component that started it. With neither a runner nor a
    // controller, no shake starts.
    _shakeOwner = owner;
    _shakeHandle = owner->StartCoroutine(ShakeRoutine(power, span, sustain));
}

void GameCamera::StopShake() {
    if (_shakeHandle) {
        if (_executor)
            _executor->StopRoutine(_shakeHandle);
        else if (auto* o = _shakeOwner.Get())
            o->StopCoroutine(_shakeHandle);
    }
    _shakeHandle = {};
    // A routine stopped during its wait leaves the container displaced, so it is put back at the
    // world origin here, even when no shake was running.
    if (auto* c = _cameraContainer.Get()) c->SetPosition(engine::Vector3::zero());
}

}  // namespace NorkCore
