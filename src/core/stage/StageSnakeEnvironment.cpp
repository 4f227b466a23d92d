#include "core/stage/StageSnakeEnvironment.h"

#include "core/level/LevelBase.h"
#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"

void StageSnakeEnvironment::AddStageSnakeBody(SnakeBody& body) {
    StageManager::GetInstance().AddStageSnakeBody(body);
}

void StageSnakeEnvironment::RemoveStateSnakeBody(SnakeBody& body) {
    StageManager::GetInstance().RemoveStateSnakeBody(body);
}

SnakeLevelStart StageSnakeEnvironment::GetLevelInfo() {
    LevelBase* level = StageManager::GetInstance().GetLevel();
    if (!level) return levelStart;
    return {level->bronPoint, static_cast<int>(level->bronRotate)};
}

void StageSnakeEnvironment::PauseLevel() {
    PlayManager::GetInstance().PauseLevel();
}

engine::Event<>& StageSnakeEnvironment::ReviveEvent() {
    return PlayManager::GetInstance().ReviveEvent;
}
