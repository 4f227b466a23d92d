#pragma once
#include <memory>

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "framework/application/GameApplicationConfig.h"
#include "framework/application/GameApplicationInfo.h"
#include "framework/events/EventDispatcher.h"

namespace NorkCore {

class GameApplicationController;
class GameCamera;
class UICanvas;
class AudioManager;
class Audio;
class IResourceLoader;
class IRoutineExecutor;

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
    bool _configInited = false;
};

}  // namespace NorkCore
