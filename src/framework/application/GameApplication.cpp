/*
 * Builds the application root and ties its parts to the running engine context. The constructor
 * makes the scene object and controller, picks a resource loader and then registers the root in a
 * per-context slot. InitConfig later stores the configuration, builds camera, UI canvas and audio,
 * and raises ConfigInited, which lets the default loader and the managers finish their own set-up.
 * Focus, pause and quit notices arrive from the controller and leave as events.
 */
#include "framework/application/GameApplication.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/application/ArgumentNullException.h"
#include "framework/application/GameApplicationController.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioManager.h"
#include "framework/camera/GameCamera.h"
#include "framework/camera/GameCameraConfig.h"
#include "framework/resources/GameResourceConfig.h"
#include "framework/resources/GameResources.h"
#include "framework/ui/UICanvas.h"

namespace NorkCore {
namespace {
// The live root belongs to the current run's context.
struct CurrentApplicationSlot {
    // Null until a root registers itself, and null again once that root is destroyed.
    GameApplication* application = nullptr;
};
}  // namespace

GameApplication* GameApplication::CurrentApplication() {
    if (!engine::Context::HasCurrent()) return nullptr;
    return engine::Context::Current().Service<CurrentApplicationSlot>().application;
}

GameApplication::GameApplication(std::shared_ptr<GameApplicationInfo> info) {
    // Checked before the scene object is created, so a failed construction leaves nothing behind
    // in the scene.
    if (!info) throw ArgumentNullException("gameApplicationInfo");
    _gameApplicationInfo = std::move(info);
    auto& go = engine::Context::Current().scene().CreateGameObject("GameApplication");
    _gameApplicationController = &go.AddComponent<GameApplicationController>();
    if (_gameApplicationInfo->GameResourcesLoader) {
        _gameResourcesLoader = _gameApplicationInfo->GameResourcesLoader;
    } else {
        // The handler holds only a weak pointer, so the subscription does not keep the loader
        // alive. A loader supplied by the caller gets no such handler and must be configured
        // elsewhere.
        auto resources = std::make_shared<GameResources>();
        // The default loader finishes its set-up with the configuration step.
        ConfigInited.Add([this, weak = std::weak_ptr<GameResources>(resources)] {
            auto r = weak.lock();
            if (r && GameApplicationConfigData && GameApplicationConfigData->GameResourceConfigData) {
                r->ConfigInit(_gameApplicationController.Get(),
                              *GameApplicationConfigData->GameResourceConfigData);
            }
        });
        _gameResourcesLoader = std::move(resources);
    }
    // Registration comes last: until this line CurrentApplication() does not return this object. A
    // second root built in the same context takes the slot over.
    engine::Context::Current().Service<CurrentApplicationSlot>().application = this;
}

GameApplication::~GameApplication() {
    if (engine::Context::HasCurrent()) {
        auto& slot = engine::Context::Current().Service<CurrentApplicationSlot>();
        // If root B has replaced root A in the slot, destroying A must leave B registered.
        if (slot.application == this) slot.application = nullptr;
    }
}

void GameApplication::InitConfig(std::shared_ptr<GameApplicationConfig> config) {
    // This test precedes the null check, so once configured even a null argument returns quietly
    // instead of throwing.
    if (_configInited) return;
    if (!config) throw ArgumentNullException("gameApplicationConfig");
    GameApplicationConfigData = std::move(config);
    // Modules must exist before the event, because handlers may use AppCamera or AppUiCanvas. The
    // flag is set after it, so ConfigIsInited() is still false inside the handlers.
    InitModule();
    ConfigInited.Invoke();
    _configInited = true;
}

// The public App pointers for camera and canvas are plain views of objects held by the unique_ptr
// members. The camera is made first, so AppCamera is already set when the canvas constructor
// receives this root.
void GameApplication::InitModule() {
    const auto& cfg = *GameApplicationConfigData;
    _camera = std::make_unique<GameCamera>(this, cfg.GameCameraConfigData, _gameApplicationInfo->GameCamera);
    AppCamera = _camera.get();
    _uiCanvas = std::make_unique<UICanvas>(this, cfg.UiCanvasConfigData, _gameApplicationInfo->UiCanvas,
                                           _gameApplicationInfo->EventSystem);
    AppUiCanvas = _uiCanvas.get();
    // Without an instantiated template AppAudio simply stays empty, and configuration continues.
    if (engine::GameObject* audio = engine::Instantiate(engine::Resources::Load("Audio/Audio"))) {
        AppAudio = audio->GetComponent<AudioManager>();
    }
}

void GameApplication::DisposeResource() {
    if (_gameResourcesLoader) _gameResourcesLoader->Dispose();
}

IRoutineExecutor* GameApplication::GetRoutineExecutor() const {
    return _gameApplicationController.Get();
}

std::unique_ptr<Audio> GameApplication::GetAudio() {
    // The caller owns the result, and each call adds another "AudioModule" object to the scene.
    return std::make_unique<Audio>(this, nullptr);
}

void GameApplication::UpdateGestureHandler(IGestureHandler* handler) {
    if (_ioInputManager) _ioInputManager->UpdateGestureHandler(handler);
}

void GameApplication::UpdateKeyboardHandler(IkeyboardHandler* handler) {
    if (_ioInputManager) _ioInputManager->UpdateKeyboardHandler(handler);
}

void GameApplication::SetGestureEnabled(bool enabled) {
    if (_ioInputManager) _ioInputManager->GestureEnabled(enabled);
}

void GameApplication::SetKeyboardEnabled(bool enabled) {
    if (_ioInputManager) _ioInputManager->KeyboardEnabled(enabled);
}

void GameApplication::FocusApplication(bool value) {
    ApplicationFocusEvent.Invoke(value);
}

void GameApplication::PauseApplication(bool pause) {
    ApplicationPauseEvent.Invoke(pause);
}

void GameApplication::QuitApplication() {
    ApplicationQuitEvent.Invoke();
}

}  // namespace NorkCore
