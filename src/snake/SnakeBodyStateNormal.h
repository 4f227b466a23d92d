#pragma once
#include "engine/events/Event.h"
#include "snake/SnakeBodyStateBase.h"

/// Following the head: one track point per fixed step.
class SnakeBodyStateNormal : public SnakeBodyStateBase {
public:
    /// The body stepped onto its current target (after the body advanced its target).
    engine::Event<SnakeBody*> MoveToTargetEvent;

    void EnterState() override {}
    void Update(float time) override;
    SnakeBodyState GetState() const override { return SnakeBodyState::Normal; }
    void Destroy() override { MoveToTargetEvent.Clear(); }
};
