#pragma once
#include "snake/SnakeBodyStateBase.h"

/// Just made, or placed in a level: lies on the ground until the head collects it.
class SnakeBodyStateInit : public SnakeBodyStateBase {
public:
    SnakeBodyState GetState() const override { return SnakeBodyState::Init; }
};
