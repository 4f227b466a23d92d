#pragma once
#include "engine/events/Event.h"

class AffectBase;
class Unit;

/// Battle-wide notices of the unit system, one set per run. Only `OnNewOrUpdateAffectEvent` is
/// raised (after an affect is added); the others are there for listeners to come.
class BattleEventCenter {
public:
    /// The current run's hub.
    static BattleEventCenter& Instance();

    /// A unit was hurt: (hurt unit, attacker or null, amount).
    engine::Event<Unit*, Unit*, float> BattleHurtAction;
    engine::Event<Unit*> EquipUnit;
    engine::Event<Unit*> UnequipUnit;
    /// An affect was added (or renewed) on a unit.
    engine::Event<AffectBase*> OnNewOrUpdateAffectEvent;
    engine::Event<> PlayerDead;
    engine::Event<> PlayerRelife;
    engine::Event<Unit*> OnUnitEnter;
    engine::Event<Unit*> BeforeUnitExit;
    engine::Event<Unit*> AfterUnitExit;
};
