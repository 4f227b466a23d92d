#include "core/stage/StageSnakeEnvironment.h"

#include "core/level/LevelBase.h"
#include "core/pool/ObjectManager.h"
#include "core/pool/ObjectPool.h"
#include "core/stage/StageManager.h"
#include "elements/monster/Monster.h"
#include "elements/props/InvincibleProp.h"
#include "engine/scene/GameObject.h"
#include "snake/Snake.h"

engine::GameObject* StageSnakeEnvironment::CreateSnakeHead() {
    return ObjectManager::GetInstance().GetSceneObject("Snake/head");
}

engine::GameObject* StageSnakeEnvironment::CreateSnakeBody() {
    return ObjectManager::GetInstance().CreateSnakeBodyObject();
}

void StageSnakeEnvironment::ShowEatTailEffect(engine::Vector3 position) {
    ObjectPool::Instance().GetEatTailEffect(position);
}

void StageSnakeEnvironment::AddStageSnakeBody(SnakeBody& body) {
    StageManager::GetInstance().AddStageSnakeBody(body);
}

void StageSnakeEnvironment::RemoveStateSnakeBody(SnakeBody& body) {
    StageManager::GetInstance().RemoveStateSnakeBody(body);
}

SnakeLevelStart StageSnakeEnvironment::GetLevelInfo() {
    LevelBase* level = StageManager::GetInstance().GetLevel();
    // With no current level, levelStart is the answer, so the caller gets a usable start either
    // way.
    if (!level) return levelStart;
    // The cast drops the fraction of the rotation: 90.7 becomes 90.
    return {level->bronPoint, static_cast<int>(level->bronRotate)};
}

void StageSnakeEnvironment::PauseLevel() {
    if (_playFlow.pauseLevel) {
        _playFlow.pauseLevel();
    } else {
        SnakeEnvironment::PauseLevel();
    }
}

bool StageSnakeEnvironment::IsInvincible(Snake& snake) {
    auto* prop = snake.GetComponent<InvincibleProp>();
    // Carrying the component is not enough: the snake is invincible only while the prop also
    // reports itself as taken.
    return prop && prop->GetIsTake();
}

bool StageSnakeEnvironment::IsMonster(engine::GameObject& object) {
    return object.GetComponent<Monster>() != nullptr;
}

Snake* StageSnakeEnvironment::GetSnake() {
    return StageManager::GetInstance().GetSnake();
}

// Returned by reference, as are the events below: a listener added here sits on the manager's
// event itself.
engine::Event<Snake*>& StageSnakeEnvironment::SnakeInitedEvent() {
    return StageManager::GetInstance().SnakeInitedEvent;
}

engine::Event<>& StageSnakeEnvironment::StartGameEvent() {
    return _playFlow.startGameEvent ? *_playFlow.startGameEvent : SnakeEnvironment::StartGameEvent();
}

engine::Event<>& StageSnakeEnvironment::LeaveGameEvent() {
    return _playFlow.leaveGameEvent ? *_playFlow.leaveGameEvent : SnakeEnvironment::LeaveGameEvent();
}

engine::Event<int>& StageSnakeEnvironment::LevelPassEvent() {
    return _playFlow.levelPassEvent ? *_playFlow.levelPassEvent : SnakeEnvironment::LevelPassEvent();
}

engine::Event<>& StageSnakeEnvironment::ReviveEvent() {
    return _playFlow.reviveEvent ? *_playFlow.reviveEvent : SnakeEnvironment::ReviveEvent();
}
