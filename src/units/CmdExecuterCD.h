/*
 * Carries only the executor's registered type name, so a template can request one explicitly.
 */
#pragma once
#include "units/AffectConfigData.h"

/// Configures a unit's command executor.
class CmdExecuterCD : public AffectConfigData {
public:
    CmdExecuterCD() : AffectConfigData("GS2.CmdExecuterAffect") {}
    std::string_view TypeName() const override { return "CmdExecuterCD"; }
};
