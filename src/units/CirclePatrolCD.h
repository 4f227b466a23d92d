#pragma once
#include "engine/math/Vector3.h"
#include "units/AffectConfigData.h"

/// Configures the arc patrol.
class CirclePatrolCD : public AffectConfigData {
public:
    CirclePatrolCD() : AffectConfigData("CirclePatrolCmd") {}
    std::string_view TypeName() const override { return "CirclePatrolCD"; }

    /// Patrol speed in units per second.
    float moveSpeed = 10;
    /// Turning of the heading in degrees per second about each axis.
    engine::Vector3 angleSpeed{0, 80, 0};
    /// Seconds idle before it takes over from another patrol.
    float idleTime = 3.5f;
};
