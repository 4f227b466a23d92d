/*
 * Turns a configuration, a registered type name or a ready-made affect into one that is set up on
 * a unit. A failed creation ends in null before any setup. Otherwise the path leads to Handle,
 * which lets the affect process its AffectData and then announces the result through the battle
 * event center.
 */
#include "units/GS2System.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "units/BattleEventCenter.h"

namespace {

AffectBase* Create(Unit& owner, std::string_view typeName) {
    AffectBase* aff = AffectManager::CreateAffect(owner, typeName);
    if (!aff) engine::Log::Warning("unit {}: \"{}\" names no affect type", owner.name(), typeName);
    return aff;
}

}  // namespace

AffectBase* GS2System::AddAffect(Unit& owner, BaseConfigData& affCD, Unit* launcher) {
    AffectData msg = AffectData::CreateAffectData(owner, &affCD, launcher);
    AffectBase* aff = Create(owner, affCD.typeName);
    return aff ? Handle(owner, *aff, msg) : nullptr;
}

AffectBase* GS2System::AddAffect(Unit& owner, std::string_view affTypeName, Unit* launcher) {
    AffectBase* aff = Create(owner, affTypeName);
    return aff ? AddAffectToUnit_(owner, *aff, launcher) : nullptr;
}

AffectBase* GS2System::AddAffectToUnit_(Unit& owner, AffectBase& affect, Unit* launcher) {
    AffectData msg = AffectData::CreateAffectData(owner, nullptr, launcher);
    return Handle(owner, affect, msg);
}

AffectBase* GS2System::Handle(Unit& owner, AffectBase& affect, AffectData& msg) {
    AffectBase* result = affect.HandleAffect(owner, msg);
    // The event carries what HandleAffect returned, which need not be the affect passed in; a null
    // result raises nothing.
    if (result) BattleEventCenter::Instance().OnNewOrUpdateAffectEvent.Invoke(result);
    return result;
}
