#include "core/play/StageBindings.h"

#include <memory>

#include "core/play/PlayManager.h"
#include "core/stage/StageElementServices.h"
#include "core/stage/StageSnakeEnvironment.h"

void StageBindings::Install() {
    PlayManager& play = PlayManager::GetInstance();
    StagePlayFlow flow;
    flow.startGameEvent = &play.StartGameEvent;
    flow.leaveGameEvent = &play.LeaveGameEvent;
    flow.levelPassEvent = &play.LevelPassEvent;
    flow.reviveEvent = &play.ReviveEvent;
    flow.pauseLevel = [&play] { play.PauseLevel(); };
    SnakeEnvironment::Install(std::make_unique<StageSnakeEnvironment>(flow));
    StageServices::Install(std::make_unique<StageElementServices>(flow));
}
