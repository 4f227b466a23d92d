#pragma once
#include "units/AffectConfigData.h"

/// Configures the chase of the snake.
class TrackTargetCD : public AffectConfigData {
public:
    TrackTargetCD() : AffectConfigData("TrackTargetCmd") {}
    std::string_view TypeName() const override { return "TrackTargetCD"; }

    /// A segment this close can be picked as a target.
    float radius = 10;
    /// A target farther than this is dropped.
    float radiusOut = 20;
    /// Flee from the target instead of chasing it.
    bool isEscape = false;
    /// Chase speed in units per second.
    float moveSpeed = 5;
    /// Seconds after a chase before the next may start.
    float idleTime = 5;
};
