#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "elements/props/PropEffect.h"
#include "elements/props/PropKindRegistry.h"
#include "engine/events/Connections.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "tables/PropKinds.h"

class Monster;
class PropItem;
class Snake;
namespace engine {
class GameObject;
}
namespace NorkCore {
class TimerDelay;
}
namespace Tables {
class propitemModel;
}

/// The power-ups' manager: releases a monster's or stone's prop, starts the effect of a picked-up
/// prop by its kind word (through `PropKindRegistry`) and owns the snake's speed factors. The snake's speed
/// is the product of the factors: entry 0 is the base speed (the speed skill, or the speed prop's value),
/// entry 1 the bite slow-down of speed monsters.
class PropManager {
public:
    /// The fixed "propitem" row each effect reads: its kind's place in the kinds table.
    static constexpr int kSpeedRow = Tables::PropKindId("speed"),
                         kMonsterSpeedRow = Tables::PropKindId("mosterspeed"),
                         kApRow = Tables::PropKindId("ap"), kTailSpeedRow = Tables::PropKindId("tailspeed"),
                         kRangeRow = Tables::PropKindId("range"),
                         kInvincibleRow = Tables::PropKindId("invincible");

    static PropManager& Instance();
    PropManager();
    ~PropManager();
    PropManager(const PropManager&) = delete;
    PropManager& operator=(const PropManager&) = delete;

    /// Reads the "propitem" table; resets the factors at each game start and the monster
    /// slow-down when a game is left.
    void Init();

    /// A dying monster or a broken stone releases prop `propID` at `position` (nothing below 0):
    /// the row's pick-up template under the level object.
    void GenerateProp(engine::Vector3 position, int propID);
    /// A pick-up of prop `propid` happened: starts what is registered for its kind word.
    void TackProp(int propid);

    /// Starts the effect of prop `propId` (a start while it runs restarts it with the full
    /// duration): the entry's component, made on its host on first use; raises `PropStartedEvent`.
    void TakeEffect(int propId, const PropKindRegistry::Entry& entry);
    /// The monster slow-down: every monster of the stage moves slower for the row's seconds.
    void MosterSpeedProp();
    /// Kills every biting monster, shows the aura, and starts the speed effect as well.
    void InvincibleProp();

    /// Game start: the base factor is the speed skill's value, the only factor.
    void SnakeSpeedList();
    /// Game left: every effect ends, the monster slow-down is off and its timer stopped.
    void RestSpeed();
    /// Sets the base factor (-1: the speed skill's value) and the snake's speed to the product.
    void CalSpeed(float speed);
    /// A speed monster started biting: the snake runs at 0.66 of its base speed.
    void OnMonsterBite();
    /// A speed monster let go: the bite factor is 1 again (shared by every speed monster).
    void OnMonsterStopBite();
    const std::vector<float>& GetSpeedList() const { return speedList; }

    /// Row 1 of "propitem" (the monster slow-down), or null.
    const Tables::propitemModel* GetMonsterSpeedProp();
    bool GetIsMonseSpeed() const { return isMonseSpeed; }
    /// Ends the monster slow-down: every monster of the stage moves at its own speed again.
    void StopMosterSpeedProp();

    /// The effect component of prop `propId` made so far (null until its first pick-up, and for a
    /// kind without one).
    PropEffect* EffectOf(int propId) const;
    /// The effect component of type T made so far (null until its first pick-up).
    template <typename T>
    T* GetEffect() const {
        for (const auto& ref : _effects)
            if (auto* effect = dynamic_cast<T*>(ref.Get())) return effect;
        return nullptr;
    }
    /// Seconds left of the monster slow-down (0 when off).
    float MonsterSpeedLeft() const;
    /// The props' dump section: pick-ups lying in the level and the running effects.
    nlohmann::json DumpState() const;

    /// A taken prop started, with its prop id (the speed effect that invincibility starts along
    /// raises nothing).
    engine::Event<int> PropStartedEvent;

    std::vector<float> speedList;
    float InitSpeed = 0;

private:
    Snake* GetSnake();
    float SpeedSkillValue() const;
    /// Starts the effect of prop `propId` without the event.
    PropEffect* StartEffect(int propId, const PropKindRegistry::Entry& entry);
    engine::GameObject* HostOf(PropHost host);
    void StopMonsterSpeedTimer();

    std::map<int, const Tables::propitemModel*> propitemModels;
    engine::Ref<Snake> snake;
    /// The effect components by prop id, null until their first pick-up.
    std::vector<engine::Ref<PropEffect>> _effects;
    const Tables::propitemModel* monsterSpeedProp = nullptr;
    std::vector<engine::Ref<Monster>> mosterList;
    /// Pick-ups released and not yet gone (for the dump).
    std::vector<engine::Ref<PropItem>> _items;
    bool isMonseSpeed = false;
    std::unique_ptr<NorkCore::TimerDelay> monsterSpeedDelay;
    engine::Connections _playHooks;
    bool _inited = false;
};
