#pragma once
#include <utility>

#include "core/stage/StagePlayFlow.h"
#include "snake/SnakeEnvironment.h"

/// The snake's binding to the stage, the pool and the play flow: heads and bodies come from the
/// object manager, the body-collected effect from the pool, loose bodies go to the stage's
/// registry, the level start and the snake come from the stage, pausing and the notices from the
/// play flow (handed over as `StagePlayFlow`).
class StageSnakeEnvironment : public SnakeEnvironment {
public:
    explicit StageSnakeEnvironment(StagePlayFlow playFlow = {}) : _playFlow(std::move(playFlow)) {}

    engine::GameObject* CreateSnakeHead() override;
    engine::GameObject* CreateSnakeBody() override;
    void ShowEatTailEffect(engine::Vector3 position) override;
    void AddStageSnakeBody(SnakeBody& body) override;
    void RemoveStateSnakeBody(SnakeBody& body) override;
    SnakeLevelStart GetLevelInfo() override;
    void PauseLevel() override;
    bool IsInvincible(Snake& snake) override;
    bool IsMonster(engine::GameObject& object) override;
    Snake* GetSnake() override;
    engine::Event<Snake*>& SnakeInitedEvent() override;
    engine::Event<>& StartGameEvent() override;
    engine::Event<>& LeaveGameEvent() override;
    engine::Event<int>& LevelPassEvent() override;
    engine::Event<>& ReviveEvent() override;

private:
    StagePlayFlow _playFlow;
};
