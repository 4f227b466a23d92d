#pragma once
#include "units/AffectConfigData.h"

/// Configures the straight-line patrol.
class LinePatrolCD : public AffectConfigData {
public:
    LinePatrolCD() : AffectConfigData("LinePatrolCmd") {}
    std::string_view TypeName() const override { return "LinePatrolCD"; }

    /// Patrol speed in units per second.
    float speed = 10;
    /// Kept for designers; the line patrol waits its own 5 seconds before taking over again.
    float idleTime = 6;
};
