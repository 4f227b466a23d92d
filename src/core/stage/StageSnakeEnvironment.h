#pragma once
#include "snake/SnakeEnvironment.h"

/// The snake's binding to the stage and the play flow: loose bodies go to the stage's registry,
/// the level start comes from the loaded level, pausing and the revive notice from the play flow.
class StageSnakeEnvironment : public SnakeEnvironment {
public:
    void AddStageSnakeBody(SnakeBody& body) override;
    void RemoveStateSnakeBody(SnakeBody& body) override;
    SnakeLevelStart GetLevelInfo() override;
    void PauseLevel() override;
    engine::Event<>& ReviveEvent() override;
};
