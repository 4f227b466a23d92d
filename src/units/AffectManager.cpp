/*
 * Makes affects by name, testing the type while the pointer still owns the component, so a
 * rejected one is simply destroyed.
 */
#include "units/AffectManager.h"

#include "engine/assets/ComponentRegistry.h"

AffectBase* AffectManager::CreateAffect(Unit& unit, std::string_view typeName) {
    std::unique_ptr<engine::Component> made = engine::ComponentRegistry::Instance().Make(typeName);
    if (!dynamic_cast<AffectBase*>(made.get())) return nullptr;
    return dynamic_cast<AffectBase*>(&unit.gameObject().AddComponent(std::move(made)));
}
