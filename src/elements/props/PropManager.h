#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

class ApProp;
class InvincibleProp;
class Monster;
class PropItem;
class RangeProp;
class Snake;
class SpeedProp;
class TailSpeedProp;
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
/// prop by its kind word and owns the snake's speed factors. The snake's speed is the product of
/// the factors: entry 0 is the base speed (the speed skill, or the speed prop's value), entry 1
/// the bite slow-down of speed monsters.
class PropManager {
public:
    /// The fixed "propitem" row each effect reads.
    static constexpr int kSpeedRow = 0, kMonsterSpeedRow = 1, kApRow = 2, kTailSpeedRow = 3, kRangeRow = 4,
                         kInvincibleRow = 5;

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
    /// A pick-up of prop `propid` happened: starts the effect its kind word names.
    void TackProp(int propid);

    // Starting each effect (a start while it runs restarts it with the full duration).
    void SpeedProp();
    void MosterSpeedProp();
    void ApProp();
    void TailSpeedProp();
    void RangeProp();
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

    /// The effect components made so far (null until their first pick-up).
    ::SpeedProp* GetSpeedPropEffect() const;
    ::ApProp* GetApPropEffect() const;
    ::TailSpeedProp* GetTailSpeedPropEffect() const;
    ::RangeProp* GetRangePropEffect() const;
    ::InvincibleProp* GetInvinciblePropEffect() const;
    /// Seconds left of the monster slow-down (0 when off).
    float MonsterSpeedLeft() const;
    /// The props' dump section: pick-ups lying in the level and the running effects.
    nlohmann::json DumpState() const;

    engine::Event<> ApEvent;
    engine::Event<> InvincibleEvent;
    engine::Event<> MosterspeedEvent;
    engine::Event<> RangeEvent;
    engine::Event<> SpeedEvent;
    engine::Event<> TailspeedEvent;

    std::vector<float> speedList;
    float InitSpeed = 0;

private:
    Snake* GetSnake();
    float SpeedSkillValue() const;
    /// The speed effect without its event (the invincibility starts it too).
    void StartSpeedEffect();
    template <typename T>
    T* Effect(engine::Ref<T>& slot, engine::GameObject* on);
    void StopMonsterSpeedTimer();

    std::map<int, const Tables::propitemModel*> propitemModels;
    engine::Ref<Snake> snake;
    engine::Ref<::SpeedProp> speedProp;
    engine::Ref<::ApProp> apProp;
    engine::Ref<::TailSpeedProp> tailSpeedProp;
    engine::Ref<::RangeProp> rangeProp;
    engine::Ref<::InvincibleProp> invincibleProp;
    const Tables::propitemModel* monsterSpeedProp = nullptr;
    std::vector<engine::Ref<Monster>> mosterList;
    /// Pick-ups released and not yet gone (for the dump).
    std::vector<engine::Ref<PropItem>> _items;
    bool isMonseSpeed = false;
    std::unique_ptr<NorkCore::TimerDelay> monsterSpeedDelay;
    engine::Connections _playHooks;
    bool _inited = false;
};
