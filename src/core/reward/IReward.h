#pragma once
#include "engine/math/Vector3.h"

/// Anything the snake can collect for coins.
class IReward {
public:
    virtual ~IReward() = default;
    /// How many coins it is worth.
    virtual int GetCount() = 0;
    virtual engine::Vector3 GetPosition() = 0;
};
