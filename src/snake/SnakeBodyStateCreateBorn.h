#pragma once
#include "snake/SnakeBodyStateBase.h"

/// Parked in the snake's cache, waiting to join the tail.
class SnakeBodyStateCreateBorn : public SnakeBodyStateBase {
public:
    SnakeBodyState GetState() const override { return SnakeBodyState::CreateBorn; }
};
