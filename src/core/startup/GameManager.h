#pragma once
#include <memory>

#include "core/startup/AppPlatFrom.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace NorkCore {
class CoreEvent;
class GameApplication;
}  // namespace NorkCore

/// The game's root component, made by `WireGame`: its creation step starts frame pacing, logging,
/// the managers in their fixed order and (unless the wiring leaves it out) the application root
/// with camera, UI and audio, the panels, the first camera placement, the language and the pool.
class GameManager : public engine::Component {
public:
    std::string_view TypeName() const override { return "GameManager"; }

    /// Build settings the creation step reads; `WireGame` fills them before `Init`.
    struct BuildSettings {
        bool isDebug = true;
        ::AppPlatFrom platform = ::AppPlatFrom::m4399;
        /// The application root (camera, UI, audio), its panels and the object pool's pre-warm;
        /// off, only the managers are made.
        bool application = true;
    };
    static BuildSettings& Settings();

    /// Makes "GameManager" unless one exists; startup runs inside this call. The game starts
    /// through `WireGame`, which sets up what the managers read first.
    static void Init();
    static GameManager* Instance();

    bool isDebug = true;
    ::AppPlatFrom AppPlatFrom = ::AppPlatFrom::m4399;
    engine::Event<> AllUIInitedEvent;

    void Awake() override;

    void SetDebug(bool flag);
    void InitManager();
    static void InitApplication();
    void AddUi();
    void ApplicationInited() { AddUi(); }
    NorkCore::GameApplication* gameApplication() const { return _gameApplication.get(); }
    /// Panels still expected to report "ui_added".
    int uiLength() const { return _uiLength; }

private:
    void OnUIAdded(NorkCore::CoreEvent& e);

    std::unique_ptr<NorkCore::GameApplication> _gameApplication;
    int _uiLength = 0;
};
