#pragma once
#include <string_view>

#include "units/AffectManager.h"
#include "units/BaseConfigData.h"
#include "units/Unit.h"

/// Adds affects to units: from a configuration (whose `typeName` names the affect), from a
/// registered type name or from a type.
class GS2System {
public:
    /// Creates the affect `affCD.typeName` names on `owner`, sets it up from `affCD` and attaches
    /// it. Returns what the affect reports as new (commands report nothing), or null when the
    /// name names no affect; an unknown name is logged and nothing else changes.
    static AffectBase* AddAffect(Unit& owner, BaseConfigData& affCD, Unit* launcher);
    /// The same from a registered type name, without a configuration.
    static AffectBase* AddAffect(Unit& owner, std::string_view affTypeName, Unit* launcher);
    /// The same from a type, without a configuration.
    template <typename T>
    static AffectBase* AddAffect(Unit& owner, Unit* launcher) {
        return AddAffectToUnit_(owner, AffectManager::Create<T>(owner), launcher);
    }
    /// Sets up and attaches an affect made beforehand (without a configuration).
    static AffectBase* AddAffectToUnit_(Unit& owner, AffectBase& affect, Unit* launcher);

private:
    static AffectBase* Handle(Unit& owner, AffectBase& affect, AffectData& msg);
};
