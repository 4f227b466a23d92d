#pragma once
#include <string_view>

#include "engine/scene/GameObject.h"
#include "units/Unit.h"

/// Makes affect components on a unit's object, by registered type name or by type.
class AffectManager {
public:
    /// A new affect of the registered type `typeName` on the unit's object; null (and nothing
    /// added) when the name is not registered or names a component that is not an affect.
    static AffectBase* CreateAffect(Unit& unit, std::string_view typeName);
    /// A new affect of type T on the unit's object.
    template <typename T>
    static T& Create(Unit& unit) {
        static_assert(std::is_base_of_v<AffectBase, T>, "Create needs an affect type");
        return unit.gameObject().AddComponent<T>();
    }
};
