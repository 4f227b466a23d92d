#pragma once
#include "engine/scene/Ref.h"
#include "snake/SnakeBodyStateBase.h"

namespace MovementTrack {
class MovementRoundAndLine;
}

/// Cut off from the chain: turns to a random heading away from a nearby fence and wanders.
class SnakeBodyStateHit : public SnakeBodyStateBase {
public:
    void EnterState() override;
    void LeaveState() override;
    SnakeBodyState GetState() const override { return SnakeBodyState::Hit; }

private:
    /// Turns the body away from the first fence within reach.
    void CheckWall();

    engine::Ref<MovementTrack::MovementRoundAndLine> _movementLine;
};
