#pragma once
#include "units/AffectConfigData.h"

/// Configures the bite command (no settings).
class BiteUnitCD : public AffectConfigData {
public:
    BiteUnitCD() : AffectConfigData("BiteUnitCmd") {}
    std::string_view TypeName() const override { return "BiteUnitCD"; }
};
