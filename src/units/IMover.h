#pragma once
#include "engine/math/Vector3.h"

/// What moves a unit: the velocity it applies.
class IMover {
public:
    virtual ~IMover() = default;
    /// Sets the velocity to apply; true when it was taken.
    virtual bool SetSpeed(engine::Vector3 speed) = 0;
    virtual engine::Vector3 GetSpeed() = 0;
};
