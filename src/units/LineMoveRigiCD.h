#pragma once
#include "units/AffectConfigData.h"

/// Configures the rigid-body mover (no settings).
class LineMoveRigiCD : public AffectConfigData {
public:
    LineMoveRigiCD() : AffectConfigData("LineMoveRigiAffect") {}
    std::string_view TypeName() const override { return "LineMoveRigiCD"; }
};
