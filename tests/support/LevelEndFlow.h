#pragma once
#include <functional>
#include <string>

#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "engine/core/Context.h"
#include "engine/core/ScriptActions.h"
#include "snake/Snake.h"
#include "support/LevelPlaythrough.h"

namespace testsupport {

/// Runs the script's "click" action on `path`; the refusal reason, empty when it went through.
inline std::string ScriptClick(const std::string& path) {
    const auto* click = engine::Context::Current().Service<engine::ScriptActions>().Find("click");
    return click ? (*click)({path}) : "no click action";
}

/// Plays the running level until the gate shows, steers the head onto it and waits for the
/// level-complete panel's entrance. False (with the reason in `why`) when that fails.
inline bool PassAndWaitForReward(const std::function<void(double)>& step, std::string& why) {
    if (PlayUntilGate(step) < 0) {
        why = "the snake died";
        return false;
    }
    StageManager& stage = StageManager::GetInstance();
    if (!stage.GateShown()) {
        why = "the gate never showed";
        return false;
    }
    PlayManager& play = PlayManager::GetInstance();
    if (!SteerHeadTo(stage.levelPassGo.Get()->transform().position(), step,
                     [&] { return play.GetState() == PlayManager::PlayState::Passed; })) {
        why = "the head did not reach the gate";
        return false;
    }
    step(3.5);  // the panel's entrance
    return true;
}

}  // namespace testsupport
