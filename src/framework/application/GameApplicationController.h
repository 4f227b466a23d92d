#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "framework/module/IRoutineExecutor.h"

namespace NorkCore {

class TimerDriver;

/// The always-present component of the application root: pumps the framework timers, runs
/// routines for objects that are not components, and relays focus, pause and quit notices.
class GameApplicationController : public engine::Component, public IRoutineExecutor {
public:
    GameApplicationController();
    ~GameApplicationController() override;
    std::string_view TypeName() const override { return "GameApplicationController"; }

    engine::RoutineHandle StartRoutine(engine::Routine routine) override;
    void StopRoutine(const engine::RoutineHandle& handle) override;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::unique_ptr<TimerDriver> _timers;
};

}  // namespace NorkCore
