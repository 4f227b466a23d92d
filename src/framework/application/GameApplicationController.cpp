/*
 * Bridges engine callbacks to the application root and holds the framework timers from Awake to
 * OnDestroy. Routine requests go straight to the component's own coroutines.
 */
#include "framework/application/GameApplicationController.h"

#include "engine/core/Context.h"
#include "framework/application/GameApplication.h"
#include "framework/timer/TimerDriver.h"

namespace NorkCore {

// Defined here because the header only forward-declares TimerDriver, and unique_ptr needs the
// complete type to delete it.
GameApplicationController::GameApplicationController() = default;
GameApplicationController::~GameApplicationController() = default;

void GameApplicationController::Awake() {
    _timers = std::make_unique<TimerDriver>(engine::Context::Current());
}

void GameApplicationController::OnDestroy() {
    _timers.reset();
}

engine::RoutineHandle GameApplicationController::StartRoutine(engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

void GameApplicationController::StopRoutine(const engine::RoutineHandle& handle) {
    StopCoroutine(handle);
}

void GameApplicationController::OnApplicationFocus(bool hasFocus) {
    // The root is looked up on every notice, so one arriving before registration or after
    // destruction is dropped.
    if (auto* app = GameApplication::CurrentApplication()) app->FocusApplication(hasFocus);
}

void GameApplicationController::OnApplicationPause(bool paused) {
    if (auto* app = GameApplication::CurrentApplication()) app->PauseApplication(paused);
}

void GameApplicationController::OnApplicationQuit() {
    if (auto* app = GameApplication::CurrentApplication()) app->QuitApplication();
}

}  // namespace NorkCore
