#pragma once
#include "engine/math/Vector3.h"

namespace NorkCore {

/// What the camera can follow.
class IMove {
public:
    virtual ~IMove() = default;
    virtual float GetCurrentSpeed() = 0;
    /// World position.
    virtual engine::Vector3 GetPosition() = 0;
};

}  // namespace NorkCore
