#pragma once
#include "units/AffectConfigData.h"

/// Configures a move buff (no settings).
class CmdMoveBuffCD : public AffectConfigData {
public:
    CmdMoveBuffCD() : AffectConfigData("CmdMoveBuffAffect") {}
    std::string_view TypeName() const override { return "CmdMoveBuffCD"; }
};
