#pragma once
#include "units/AffectConfigData.h"

/// Configures the turning affect.
class LookAtMoverCD : public AffectConfigData {
public:
    LookAtMoverCD() : AffectConfigData("LookAtMoverAffect") {}
    std::string_view TypeName() const override { return "LookAtMoverCD"; }

    /// The fastest turn, in radians per second (above 0).
    float MaxSpeed = 5;
};
