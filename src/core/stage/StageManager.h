#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/stage/CirclableList.h"
#include "elements/base/MonsterDataInfo.h"
#include "elements/base/MonsterDataTmp.h"
#include "engine/core/Context.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

class ICirclable;
class LevelBase;
class Monster;
class Painter;
class Snake;
class SnakeBody;
namespace engine {
class Component;
class GameObject;
class ResourceRequest;
class Transform;
}  // namespace engine
namespace NorkCore {
class TimerDelay;
}

/// Owns what is on the playfield: the "Stage" object, the snake, the loaded level, its waves and
/// stones, and the registries other systems consult (monsters, biting monsters, stones,
/// enclosable elements, loose snake bodies). Loads levels for the play flow, runs the enclosure
/// pass of every closed loop and shows the level-pass gate.
class StageManager {
public:
    /// Calls into systems that are built separately (routines). Each has a safe default so the
    /// stage works before they exist.
    struct Hooks {
        /// Runs a routine for the stage (default: the context's scheduler, no owner).
        std::function<engine::RoutineHandle(engine::Routine)> startRoutine;
    };

    static StageManager& GetInstance();
    StageManager();
    ~StageManager();
    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

    Hooks hooks;

    // Lifecycle.
    /// Creates the wave delay, the stage with its snake, the unit services and the painter.
    void Init();
    void CreateStage();
    void CreateSnake();
    void InitialGameToolsIOC();
    void InitialPainter();
    /// Loads "Levels/" + id over the next frames and calls onComplete with the level, or with
    /// null when the template is missing or carries no level (logged; loading can start again).
    /// Ignored while a load is under way.
    void LoadNormalLevel(int id, std::function<void(LevelBase*)> onComplete);
    /// Leaves the level: wave delay stopped, snake cleared, level object and loose bodies gone,
    /// enclosure lists empty.
    void ClearStage();
    /// Snake and monsters stop (level passed).
    void Stop();

    // Queries.
    Snake* GetSnake() const;
    LevelBase* GetLevel() const;
    std::vector<Monster*> GetAllMoster() const;
    /// The monster list itself, for readers that run every frame (no copy); entries may be gone.
    const std::vector<engine::Ref<Monster>>& Monsters() const { return _monsterList; }
    bool IsLevelLoading() const { return _isLevelLoading; }
    /// Why the last level load failed, as logged; empty when no load has failed.
    const std::string& LastLoadError() const { return _lastLoadError; }
    Painter* GetPainter() const;
    engine::Transform* GetStage() const;

    // Registries: adding ignores duplicates, removing ignores absent entries.
    void AddMonster(Monster& monster);
    void RemoveMonster(Monster& monster);
    /// Monsters go to AddMonster; anything else joins the spawned enclosable elements.
    void AddSpawn(engine::Component& circlable);
    void RemoveSpawn(engine::Component& circlable);
    void AddAttackMonster(Monster& monster);
    void RemoveAttackMonster(Monster& monster);
    void AddStone(engine::Component& stone);
    void RemoveStone(engine::Component& stone);
    /// Adds an enclosable element of the level (pre-placed ones come from the template).
    void AddCirclable(engine::Component& circlable);
    void AddStageSnakeBody(SnakeBody& body);
    void RemoveStateSnakeBody(SnakeBody& body);
    /// A monster that let go becomes a child of the level object again.
    void ReturnMonster(Monster& monster);
    void DestoryAllMonster();
    void DestoryAllAttackMonster();
    /// Every biting monster lets go unharmed.
    void DorpAttackMonster();
    /// Every biting monster is killed (invincibility prop).
    void DieAllAttackMonster();

    // Play events.
    /// The enclosure pass of a closed loop.
    void OnCircle(const std::vector<engine::Vector3>& polygon);
    /// The loop's green patch.
    void OnCircleGreenGround(const std::vector<engine::Vector3>& polygon);
    /// Wave progression after a monster's death.
    void OnMonsterDied(Monster& monster);
    /// A star vanished untaken: when the stars still to be had can no longer open the gate, the
    /// level gets another wave drawn from its own table.
    void OnStarVanished();
    /// Stars the level can still give: lying uncollected, in living monsters, in monsters being
    /// spawned, hidden in stones, in unopened flowers and in the waves still to come.
    int StarsStillToBeHad() const;
    void BeThunderStruck(engine::Vector3 position, float range);
    void StoneMonsterBron(engine::Vector3 position, const MonsterDataInfo& info);
    /// Shows the level-pass gate at the level's pass point, once.
    void ShowLevelPassGo();
    /// After each physics step: every loose monster pushed past a fence is put back inside.
    void KeepMonstersInside();
    /// Spawns the wave `monsterWaveIndex`, one monster request per frame.
    engine::Routine MonsterBron();
    void ShowCurrentWaveMonster();
    /// A pooled monster of the entry's template under the level object, readied at `point` and
    /// registered; null (logged once per template) when there is no level or no such monster.
    Monster* SpawnMonster(const MonsterDataTmp& entry, engine::Vector3 point);

    /// The stage's dump section.
    nlohmann::json DumpState() const;

    // Registry sizes (live entries).
    int MonsterCount() const;
    int AttackMonsterCount() const;
    int StoneCount() const;
    int CirclableCount() const;
    int SpawnCircleCount() const;
    int LooseBodyCount() const;
    bool GateShown() const;
    int PatchCount() const;

    engine::Event<Snake*> SnakeInitedEvent;
    /// A wave thinned out and the next one is due: true announces the big (boss) wave.
    engine::Event<bool> WavePromptEvent;
    bool isWave = false;
    std::vector<int> LevelPropList;
    int monsterWaveIndex = 1;
    std::map<int, std::vector<MonsterDataTmp>> AllMonsterData;
    engine::Ref<engine::GameObject> levelPassGo;

private:
    using RefList = std::vector<engine::Ref<engine::Component>>;

    engine::Routine LoadLevelAsync(int id, std::function<void(LevelBase*)> onComplete);
    void LoadFailed(int id, const std::string& why, const std::function<void(LevelBase*)>& onComplete);
    void InitElements();
    void StoneBron(int levelId);
    void InitiAllMonsterData(int levelId);
    /// The next wave is scheduled when the current one is out and has thinned out enough.
    void TryNextWave();
    /// Appends a wave of the level's own rows, drawn at random, worth at least `stars` stars.
    void SendExtraWave(int stars);
    /// Stars a monster of the pool's template `name` scatters in the end.
    static int MonsterStars(const std::string& name);
    static int MonsterStars(const std::string& type, const std::string& size);
    engine::RoutineHandle Run(engine::Routine routine);
    static void AddUnique(RefList& list, engine::Component& c);
    static void RemoveFrom(RefList& list, engine::Component& c);
    static bool AddCirclableTo(CirclableList& list, engine::Component& c);
    using MonsterList = std::vector<engine::Ref<Monster>>;
    /// Repeats `op` on the list's first entry until it is empty, also when `op` leaves it there.
    static void DrainFirst(MonsterList& list, const std::function<void(Monster&)>& op);

    MonsterList _monsterList;
    CirclableList _spawnCircles;
    MonsterList attackMonstsrList;
    RefList stoneList;
    CirclableList _circlables;
    bool _isLevelLoading = false;
    std::string _lastLoadError;
    engine::Ref<LevelBase> _level;
    std::shared_ptr<engine::ResourceRequest> _resourceRequest;
    engine::Ref<Snake> _snake;
    std::vector<engine::Ref<SnakeBody>> _snakeBodies;
    engine::Ref<engine::Transform> _stage;
    std::unique_ptr<NorkCore::TimerDelay> _waveDelay;
    engine::Ref<Painter> painter;
    /// Wave and spawn-point routines of the current level, stopped when it is left.
    std::vector<engine::RoutineHandle> _routines;
    std::set<std::string> _warnedTemplates;
    /// Stars of monsters whose spawn point is still being searched.
    int _pendingSpawnStars = 0;
    /// The wave being issued (0: none) and how many of its entries have been requested.
    int _issuingWave = 0;
    std::size_t _issuedEntries = 0;
    bool _inited = false;
    engine::Context* _context = nullptr;
    engine::Context::HookId _keepInsideHook = 0;
};
