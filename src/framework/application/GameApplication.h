#pragma once
#include <memory>

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "framework/application/GameApplicationConfig.h"
#include "framework/application/GameApplicationInfo.h"
#include "framework/events/EventDispatcher.h"
#include "framework/input/IOInputManager.h"

namespace NorkCore {

class GameApplicationController;
class GameCamera;
class UICanvas;
class AudioManager;
class Audio;
class IResourceLoader;
class IRoutineExecutor;
class IGestureHandler;
class IkeyboardHandler;

/// The framework's root: owns the camera, UI canvas and audio modules and the resource loader,
/// and relays the application's focus, pause and quit notices. One live instance per run,
/// reachable as `CurrentApplication()`.
class GameApplication : public EventDispatcher {
public:
    /// Builds the root with its "GameApplication" object; throws ArgumentNullException
    /// ("gameApplicationInfo") when info is null.
    explicit GameApplication(std::shared_ptr<GameApplicationInfo> info);
    ~GameApplication() override;

    /// The live root of the current run, or null before one was built.
    static GameApplication* CurrentApplication();

    /// The configuration step: builds the modules and raises `ConfigInited`. Runs once; later
    /// calls return at once. Throws ArgumentNullException ("gameApplicationConfig") for null.
    void InitConfig(std::shared_ptr<GameApplicationConfig> config);
    bool ConfigIsInited() const { return _configInited; }

    IResourceLoader* GetGameResourcesLoader() const { return _gameResourcesLoader.get(); }
    void DisposeResource();
    IRoutineExecutor* GetRoutineExecutor() const;
    /// A new streaming audio module for this application (the game uses `AppAudio` instead).
    std::unique_ptr<Audio> GetAudio();

    /// The input layer the forwarding calls below go to. The game attaches none: it steers with
    /// the on-screen joystick, so the forwarding calls are no-ops there.
    void SetIOInputManager(std::shared_ptr<IOInputManager> manager) { _ioInputManager = std::move(manager); }
    IOInputManager* GetIOInputManager() const { return _ioInputManager.get(); }
    void UpdateGestureHandler(IGestureHandler* handler);
    /// Only when the input layer has a keyboard executor.
    void UpdateKeyboardHandler(IkeyboardHandler* handler);
    /// Starts (true) or stops the gesture executor.
    void SetGestureEnabled(bool enabled);
    /// Starts (true) or stops the keyboard executor, when there is one.
    void SetKeyboardEnabled(bool enabled);
    /// The component T of the input layer's "IOObject", added when missing; null without a layer.
    template <typename T>
    T* BindToIOInput() {
        return _ioInputManager ? _ioInputManager->BindToIO<T>() : nullptr;
    }

    void FocusApplication(bool value);
    void PauseApplication(bool pause);
    void QuitApplication();

    UICanvas* AppUiCanvas = nullptr;
    GameCamera* AppCamera = nullptr;
    engine::Ref<AudioManager> AppAudio;
    std::shared_ptr<GameApplicationConfig> GameApplicationConfigData;

    engine::Event<> ConfigInited;
    engine::Event<bool> ApplicationFocusEvent;
    engine::Event<> ApplicationQuitEvent;
    engine::Event<bool> ApplicationPauseEvent;

    /// The construction record; the UI canvas module fills in its `UICamera`.
    GameApplicationInfo& Info() { return *_gameApplicationInfo; }
    const GameApplicationInfo& Info() const { return *_gameApplicationInfo; }

private:
    void InitModule();

    std::shared_ptr<IResourceLoader> _gameResourcesLoader;
    std::shared_ptr<GameApplicationInfo> _gameApplicationInfo;
    engine::Ref<GameApplicationController> _gameApplicationController;
    std::unique_ptr<GameCamera> _camera;
    std::unique_ptr<UICanvas> _uiCanvas;
    std::shared_ptr<IOInputManager> _ioInputManager;
    bool _configInited = false;
};

}  // namespace NorkCore
