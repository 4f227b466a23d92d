#pragma once
#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

class LevelBase;
class Monster;
class Snake;
class Star;
struct MonsterDataInfo;
struct MonsterDataTmp;

namespace engine {
class Component;
class Transform;
}  // namespace engine

/// Everything the elements' folders need of the stage, its spawn container and the play flow, so
/// that monsters, stars, stones, props, skills, thunder and effects depend on this seam and never
/// on those managers: the level and its snake, the registries of monsters, spawned elements,
/// stones and stars, monster spawns and hatchings, thunder strikes, the coin pick-up range and the
/// play flow's notices. The stage installs its own binding with `Install`; until then this base
/// is a stage-less playfield: no level, no registries, a snake and a pick-up range set on it, and
/// its own events (tests raise them).
class StageServices {
public:
    virtual ~StageServices() = default;

    /// The binding of the current context (this base until one is installed).
    static StageServices& Current();
    /// Replaces the binding of the current context.
    static void Install(std::unique_ptr<StageServices> services);

    // The level.
    /// The level's snake, or null before the stage made it.
    virtual Snake* GetSnake();
    /// The level being played, or null.
    virtual LevelBase* GetLevel();

    // Monsters.
    /// The monsters of the level.
    virtual std::vector<engine::Ref<Monster>> GetAllMoster();
    /// Every monster of the level sets its speed again (the monster-speed prop began or ended).
    virtual void SetAllMonsterSpeed();
    /// A monster started biting the snake.
    virtual void AddAttackMonster(Monster& monster);
    /// A monster stopped biting.
    virtual void RemoveAttackMonster(Monster& monster);
    /// A monster that let go rejoins the level.
    virtual void ReturnMonster(Monster& monster);
    /// A monster left the level (back to the pool).
    virtual void RemoveMonster(Monster& monster);
    /// A monster died (wave progression).
    virtual void OnMonsterDied(Monster& monster);
    /// Every biting monster is killed (invincibility prop).
    virtual void DieAllAttackMonster();
    /// A monster of the entry's template readied at `point` in the level; null when none is made.
    virtual Monster* SpawnMonster(const MonsterDataTmp& entry, engine::Vector3 point);
    /// The monster a broken stone held hatches at `position`.
    virtual void StoneMonsterBron(engine::Vector3 position, const MonsterDataInfo& info);

    // Spawned elements, stones and stars.
    /// An element a loop can enclose appeared in the level (a thrown star).
    virtual void AddSpawn(engine::Component& circlable);
    virtual void RemoveSpawn(engine::Component& circlable);
    /// A star vanished untaken.
    virtual void OnStarVanished();
    /// A stone broke.
    virtual void RemoveStone(engine::Component& stone);
    /// A star lies in the arena / no longer does.
    virtual void AddStar(Star& star);
    virtual void RemoveStar(Star& star);
    /// The spawn container's transform (the range prop hangs on it), or null.
    virtual engine::Transform* GetSpawnContainer();
    /// A thunder strike of `range` hit `position`.
    virtual void BeThunderStruck(engine::Vector3 position, float range);

    // The coin pick-up range of the range prop.
    virtual void StartRange();
    virtual void StopRange();
    virtual bool GetIsRange();
    virtual void SetRangeValue(float value);
    virtual float GetRangeValue();

    // The play flow's notices.
    /// Raised when a level starts and when it is left.
    virtual engine::Event<>& StartGameEvent() { return _startGameEvent; }
    virtual engine::Event<>& LeaveGameEvent() { return _leaveGameEvent; }

    /// The snake this base hands out.
    engine::Ref<Snake> snake;
    /// The pick-up range this base keeps.
    bool isRange = false;
    float rangeValue = 0;

private:
    engine::Event<> _startGameEvent;
    engine::Event<> _leaveGameEvent;
};
