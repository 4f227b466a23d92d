#include "core/stage/StageManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/config/ConfigManager.h"
#include "core/level/LevelBase.h"
#include "core/level/LevelNormal.h"
#include "core/pool/ObjectPool.h"
#include "core/reward/RewardManager.h"
#include "core/stage/CirclePolygon.h"
#include "core/stage/SpawnManager.h"
#include "core/stage/SpawnPointSearch.h"
#include "core/stage/StarSupply.h"
#include "core/tools/Tools.h"
#include "elements/ground/CreateGround.h"
#include "elements/ground/Painter.h"
#include "elements/monster/Monster.h"
#include "elements/stars/Flower.h"
#include "elements/stars/Star.h"
#include "elements/stone/Stone.h"
#include "elements/thunder/ThunderController.h"
#include "engine/assets/DataProblem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/events/Delegate.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/timer/TimerDelay.h"
#include "snake/ICirclable.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"
#include "tables/ModelManager.h"
#include "tables/StoneModel.h"
#include "units/BattleToolsIOC.h"
#include "units/UnitsDump.h"

namespace {

// Pause between the prompt for the next wave and the start of its spawning.
constexpr float kWaveDelaySeconds = 6.0f;
// A kill that no hit-point pool survives: the largest 32-bit signed integer as a float.
constexpr float kKillDamage = static_cast<float>(std::numeric_limits<std::int32_t>::max());

// A cross-cast: the interface is not reached through Component's own type, so the runtime type
// decides, and a component without the interface gives null.
ICirclable* AsCirclable(engine::Component& c) {
    return dynamic_cast<ICirclable*>(&c);
}

}  // namespace

StageManager& StageManager::GetInstance() {
    return engine::Context::Current().Service<StageManager>();
}

StageManager::StageManager() = default;
StageManager::~StageManager() {
    if (_context) _context->RemoveFrameHook(_keepInsideHook);
}

// ---- lifecycle -------------------------------------------------------------------------------

void StageManager::Init() {
    if (_inited) return;
    _inited = true;
    _waveDelay = std::make_unique<NorkCore::TimerDelay>(
        kWaveDelaySeconds, [this] { ShowCurrentWaveMonster(); }, false);
    CreateStage();
    InitialGameToolsIOC();
    InitialPainter();
    _context = &engine::Context::Current();
    // After the step's contacts: a bite that began in them holds its monster already.
    _keepInsideHook =
        _context->AddFrameHook(engine::FramePhase::Physics, engine::PhysicsWorld::kStepHookOrder + 1,
                               [this] { KeepMonstersInside(); });
    _context->Service<engine::StateDump>().Add("stage", [this] { return DumpState(); });
}

void StageManager::CreateStage() {
    // The stage object is reused while it lives; CreateSnake makes the snake its child, so this
    // has to come first.
    if (!_stage) _stage = &engine::Context::Current().scene().CreateGameObject("Stage").transform();
    CreateSnake();
}

void StageManager::CreateSnake() {
    // Leaving early for a living snake also keeps OnCircle from being subscribed twice, which
    // would hit each enclosed element twice per loop.
    if (_snake) return;
    engine::GameObject& go = engine::Context::Current().scene().CreateGameObject("Snake", _stage.Get());
    Snake& snake = go.AddComponent<Snake>();
    _snake = &snake;
    snake.CircleEvent.Add(
        engine::Delegate<void(const std::vector<engine::Vector3>&)>(this, &StageManager::OnCircle));
    if (!SnakeInitedEvent.Empty()) SnakeInitedEvent.Invoke(&snake);
}

// Fills in the callbacks that units use to ask about the battlefield. They look the snake up at
// every call instead of capturing it, so they give an empty result or false when there is no
// snake.
void StageManager::InitialGameToolsIOC() {
    BattleToolsIOC& tools = BattleToolsIOC::Instance();
    // Team 0 is the snake; no other team exists.
    tools.GetUnit = [this](engine::Vector3 position, float radius, int team,
                           std::vector<engine::GameObject*>& result) {
        if (Snake* snake = GetSnake(); snake && team == 0) snake->GetSnakeInCircle(position, radius, result);
    };
    tools.IsLifeUnit = [](engine::GameObject* go) { return go && go->activeInHierarchy(); };
    tools.IsSnakeFolding = [this] {
        Snake* snake = GetSnake();
        return snake && snake->IsFolding;
    };
    engine::Context::Current().Service<engine::StateDump>().Add(
        "units", [] { return DumpUnits(engine::Context::Current().scene()); });
}

void StageManager::InitialPainter() {
    CreateGround::CreateGroundTools();
    painter = Painter::CreatePainter();
    if (Snake* snake = _snake.Get()) {
        snake->CircleEvent.Add(engine::Delegate<void(const std::vector<engine::Vector3>&)>(
            this, &StageManager::OnCircleGreenGround));
    }
}

// Starts a routine through the hook or the scheduler and first drops handles that have finished,
// so the list does not grow with every spawn. It doesn't record the new handle: callers that want
// ClearStage to stop the routine must push the returned handle themselves.
engine::RoutineHandle StageManager::Run(engine::Routine routine) {
    std::erase_if(_routines, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    if (hooks.startRoutine) return hooks.startRoutine(std::move(routine));
    return engine::Context::Current().routines().Start(nullptr, std::move(routine));
}

void StageManager::LoadNormalLevel(int id, std::function<void(LevelBase*)> onComplete) {
    // One load at a time: a call during a load returns without calling its onComplete, so a caller
    // must not wait for an answer to it.
    if (_isLevelLoading) return;
    _isLevelLoading = true;
    // Set before the routine starts, because LoadLevelAsync picks the request up from this member.
    _resourceRequest = engine::Resources::LoadAsync("Levels/" + std::to_string(id));
    Run(LoadLevelAsync(id, std::move(onComplete)));
}

void StageManager::LoadFailed(int id, const std::string& why,
                              const std::function<void(LevelBase*)>& onComplete) {
    _lastLoadError = fmt::format("level {}: cannot load the template Levels/{}.json: {}", id, id, why);
    engine::Log::Error("{}", _lastLoadError);
    // The flag falls before the callback runs, so the callback may start another load at once. On
    // success the order is reversed, and a load requested inside the callback is ignored.
    _isLevelLoading = false;
    if (onComplete) onComplete(nullptr);
}

// Both parameters are taken by value because they must live in the coroutine's frame across its
// waits; a reference could outlast the caller's object. Every failure leaves through LoadFailed,
// which clears the loading flag and calls onComplete with null.
engine::Routine StageManager::LoadLevelAsync(int id, std::function<void(LevelBase*)> onComplete) {
    // The local copy shares ownership, so the request stays alive through the wait whatever
    // happens to the member.
    std::shared_ptr<engine::ResourceRequest> request = _resourceRequest;
    co_await engine::WaitFor{request};
    if (!request->asset()) {
        LoadFailed(id, request->error().empty() ? "no template" : request->error(), onComplete);
        co_return;
    }
    // Comparing the error count before and after the copy tells whether Instantiate logged an
    // error of its own. Without it, an older, unrelated error could be quoted as the reason.
    const std::size_t errorsBefore = engine::Log::ErrorCount();
    engine::GameObject* go = engine::Instantiate(request->asset(), _stage.Get());
    if (!go) {
        // Instantiate logged why; the failure's own line repeats it.
        const bool logged = engine::Log::ErrorCount() > errorsBefore && !engine::Log::RecentErrors().empty();
        LoadFailed(id, logged ? engine::Log::RecentErrors().back() : "the template could not be copied",
                   onComplete);
        co_return;
    }
    LevelBase* level = go->GetComponent<LevelBase>();
    if (!level) {
        // The copy already hangs under the stage, so it must be removed before the failure is
        // reported.
        go->scene().DestroyImmediate(go);
        LoadFailed(id, "the template carries no LevelNormal component", onComplete);
        co_return;
    }
    // Set before the steps below, as InitElements and StoneBron find the level through this
    // member.
    _level = level;
    go->SetName("Level_" + std::to_string(id));
    level->LevelId = id;
    try {
        // Comes before StoneBron because it clears the enclosure list that the stones then join.
        // An exception from any of the three steps lands in the handler below, so a level is never
        // left half registered.
        InitElements();
        StoneBron(id);
        InitiAllMonsterData(id);
    } catch (const std::exception& e) {
        // What the level's data made so far goes with the level object; the play flow goes back
        // to idle.
        _level.Reset();
        _circlables.Clear();
        _snakeBodies.clear();
        stoneList.clear();
        AllMonsterData.clear();
        LevelPropList.clear();
        go->scene().DestroyImmediate(go);
        LoadFailed(id, e.what(), onComplete);
        co_return;
    }
    co_await engine::WaitForEndOfFrame{};
    // Read again after the wait: if the level was left during that frame the reference is empty,
    // and onComplete gets null although the template loaded.
    LevelBase* loaded = _level.Get();
    if (onComplete) onComplete(loaded);
    _isLevelLoading = false;
    // The ground takes the level's size, so this is skipped when the level is gone.
    if (loaded) CreateGround::CreateGroundTools().Restart(loaded->levelSize.x, loaded->levelSize.y);
    if (Painter* p = painter.Get()) p->Clear();
}

void StageManager::InitElements() {
    LevelBase* level = _level.Get();
    engine::GameObject& go = level->gameObject();
    // The thunder data is optional: the controller gets a pointer to the level's own value, or
    // null when the level has none.
    go.AddComponent<ThunderController>().Init(level->ThunderData ? &*level->ThunderData : nullptr);
    _circlables.Clear();
    for (ICirclable* c : go.GetComponentsInChildren<ICirclable>(true)) {
        // The search returns interface pointers, but the list also needs the component behind each
        // one, hence the cast back.
        if (auto* component = dynamic_cast<engine::Component*>(c)) _circlables.Add(*component, *c);
    }
    _snakeBodies.clear();
    for (SnakeBody* body : go.GetComponentsInChildren<SnakeBody>(true)) {
        // Each body found is registered, but just those active in the hierarchy are enabled.
        _snakeBodies.emplace_back(body);
        if (body->gameObject().activeInHierarchy()) body->SetEnabled(true);
    }
}

void StageManager::StoneBron(int levelId) {
    const auto* row = Tables::ModelManager::Instance().getModel<Tables::StoneModel>("Stone", levelId);
    // No row or a count of zero means a level without stones and passes silently. Entries that
    // cannot be read are logged below with their table line, and the level still loads, without
    // stones.
    if (!row || row->num == 0) return;
    std::string error;
    auto entries = row->GetEntries(&error);
    if (!entries) {
        const auto* table = Tables::ModelManager::Instance().GetContainer("Stone");
        engine::Log::Error(
            "{}", engine::DataProblem::Format("DataTables/Stone.csv", table ? table->GetLine(levelId) : 0,
                                              fmt::format("level {}: {}; no stones placed", levelId, error)));
        return;
    }
    engine::Transform* parent = &_level->transform();
    for (const auto& e : *entries) {
        engine::GameObject* go = ObjectPool::Instance().GetStone(parent, {e.x, 0, e.z});
        if (!go) continue;
        MonsterDataInfo info{e.enemtType, e.enemySize, e.enemyBlood, e.enemyAttack};
        // An empty type means a stone that holds no monster, passed on as null. Otherwise the
        // pointer refers to this iteration's local, so it is valid only until the iteration ends.
        const MonsterDataInfo* held = e.enemtType.empty() ? nullptr : &info;
        Stone* stone = go->GetComponent<Stone>();
        if (!stone) {
            engine::Log::Error(
                "SceneObject/Stone/normal_stone: no Stone component; stone at ({}, {}) skipped", e.x, e.z);
            // The pooled object goes back, since nothing else would refer to it after the skip.
            ObjectPool::Instance().DestoryStone(go);
            continue;
        }
        stone->SetMonsetInfo(e.propId, held);
        // A stone joins two lists: the enclosure list lets loops hit it, the stone list serves the
        // count. RemoveStone takes it out of both.
        AddCirclableTo(_circlables, *stone);
        AddUnique(stoneList, *stone);
    }
}

void StageManager::InitiAllMonsterData(int levelId) {
    monsterWaveIndex = 1;
    AllMonsterData.clear();
    _pendingSpawnStars = 0;
    _issuingWave = 0;
    _issuedEntries = 0;
    LevelPropList = Tools::GetLevelPropList(levelId);
    engine::Log::Info("当前关卡ID:{}一共有{}个道具", levelId, LevelPropList.size());
    auto rows =
        Tables::ModelManager::Instance().getModels<Tables::Level_1Model>("Level_" + std::to_string(levelId));
    engine::Log::Info("当前关卡ID{}一共有{}个怪物", levelId, rows.size());
    std::vector<int> chosen =
        Tools::GetRandonNum(static_cast<int>(LevelPropList.size()), static_cast<int>(rows.size()));
    std::sort(chosen.begin(), chosen.end());
    std::size_t p = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Tables::Level_1Model* r = rows[i].second;
        if (!r) continue;
        auto& wave = AllMonsterData[r->enemyWave];
        if (p < chosen.size() && chosen[p] == static_cast<int>(i)) {
            wave.push_back({*r, LevelPropList[p]});
            engine::Log::Info("添加道具{},共添加了{}个道具", LevelPropList[p], p + 1);
            ++p;
        } else {
            wave.push_back({*r, -1});
        }
    }
}

void StageManager::ClearStage() {
    if (_waveDelay) _waveDelay->Stop();
    for (auto& h : _routines) engine::Context::Current().routines().Stop(h);
    _routines.clear();
    isWave = false;
    _pendingSpawnStars = 0;
    _issuingWave = 0;
    _issuedEntries = 0;
    _circlables.Clear();
    if (Snake* snake = _snake.Get()) snake->Clear();
    if (LevelBase* level = _level.Get()) level->Clear();
    _level.Reset();
    _spawnCircles.Clear();
    for (const auto& body : _snakeBodies) {
        if (SnakeBody* b = body.Get()) b->gameObject().scene().Destroy(&b->gameObject());
    }
    _snakeBodies.clear();
    // The stones went with the level object; their entries must not outlive it.
    stoneList.clear();
    // The start screen's backdrop is see-through: a left level's loop patches and scorch marks
    // would show behind it until the next level loads.
    if (Painter* p = painter.Get()) p->Clear();
}

void StageManager::Stop() {
    if (Snake* snake = _snake.Get()) snake->Stop();
    // Walks a copy of the list, so a monster that leaves the registry while stopping cannot
    // invalidate the loop.
    for (const auto& m : MonsterList(_monsterList)) {
        if (Monster* monster = m.Get()) monster->Stop();
    }
}

// ---- queries ---------------------------------------------------------------------------------

Snake* StageManager::GetSnake() const {
    return _snake.Get();
}
LevelBase* StageManager::GetLevel() const {
    return _level.Get();
}
Painter* StageManager::GetPainter() const {
    return painter.Get();
}
engine::Transform* StageManager::GetStage() const {
    return _stage.Get();
}

// Returns plain pointers to the monsters alive now. They are good for immediate use; code that
// keeps them over frames needs references instead.
std::vector<Monster*> StageManager::GetAllMoster() const {
    std::vector<Monster*> out;
    for (const auto& m : _monsterList) {
        if (Monster* monster = m.Get()) out.push_back(monster);
    }
    return out;
}

// ---- registries ------------------------------------------------------------------------------

void StageManager::AddUnique(RefList& list, engine::Component& c) {
    engine::Ref<engine::Component> ref(&c);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void StageManager::RemoveFrom(RefList& list, engine::Component& c) {
    engine::Ref<engine::Component> ref(&c);
    auto it = std::find(list.begin(), list.end(), ref);
    if (it != list.end()) list.erase(it);
}

// Returns false for a component without the enclosure interface and otherwise passes on the list's
// own answer.
bool StageManager::AddCirclableTo(CirclableList& list, engine::Component& c) {
    ICirclable* circlable = AsCirclable(c);
    return circlable && list.Add(c, *circlable);
}

// Works from the front instead of iterating, because the operation may remove its monster from
// this same list. The head is erased only if it is still the same entry: erasing blindly would
// drop the next monster untreated, and not erasing at all would loop forever on one that stays.
void StageManager::DrainFirst(MonsterList& list, const std::function<void(Monster&)>& op) {
    while (!list.empty()) {
        engine::Ref<Monster> first = list.front();
        if (Monster* m = first.Get()) op(*m);
        if (!list.empty() && list.front() == first) list.erase(list.begin());
    }
}

namespace {
// Compares by the object referred to, so a monster registered twice still counts once toward the
// wave.
void AddMonsterTo(std::vector<engine::Ref<Monster>>& list, Monster& m) {
    if (std::find(list.begin(), list.end(), &m) == list.end()) list.emplace_back(&m);
}
void RemoveMonsterFrom(std::vector<engine::Ref<Monster>>& list, Monster& m) {
    auto it = std::find(list.begin(), list.end(), &m);
    if (it != list.end()) list.erase(it);
}
}  // namespace

// Registers for both purposes: the monster list drives the wave count, the enclosure list lets
// loops hit the monster.
void StageManager::AddMonster(Monster& monster) {
    AddMonsterTo(_monsterList, monster);
    AddCirclableTo(_circlables, monster);
}

// Touches just the monster list; the enclosure entry is dropped by OnMonsterDied or when that list
// is cleared.
void StageManager::RemoveMonster(Monster& monster) {
    RemoveMonsterFrom(_monsterList, monster);
}

void StageManager::AddSpawn(engine::Component& circlable) {
    // Monsters are sorted out first so that they land in the level's enclosure list and not also
    // among the spawned elements, where one loop would hit them twice.
    if (auto* monster = dynamic_cast<Monster*>(&circlable)) {
        AddMonster(*monster);
        return;
    }
    AddCirclableTo(_spawnCircles, circlable);
}

void StageManager::RemoveSpawn(engine::Component& circlable) {
    _spawnCircles.Remove(circlable);
}
void StageManager::AddAttackMonster(Monster& monster) {
    AddMonsterTo(attackMonstsrList, monster);
}
void StageManager::RemoveAttackMonster(Monster& monster) {
    RemoveMonsterFrom(attackMonstsrList, monster);
}
void StageManager::AddStone(engine::Component& stone) {
    AddUnique(stoneList, stone);
}

void StageManager::RemoveStone(engine::Component& stone) {
    RemoveFrom(stoneList, stone);
    _circlables.Remove(stone);
}

void StageManager::AddCirclable(engine::Component& circlable) {
    AddCirclableTo(_circlables, circlable);
}

void StageManager::AddStageSnakeBody(SnakeBody& body) {
    engine::Ref<SnakeBody> ref(&body);
    if (std::find(_snakeBodies.begin(), _snakeBodies.end(), ref) == _snakeBodies.end())
        _snakeBodies.push_back(ref);
}

void StageManager::RemoveStateSnakeBody(SnakeBody& body) {
    engine::Ref<SnakeBody> ref(&body);
    auto it = std::find(_snakeBodies.begin(), _snakeBodies.end(), ref);
    if (it != _snakeBodies.end()) _snakeBodies.erase(it);
}

void StageManager::ReturnMonster(Monster& monster) {
    if (LevelBase* level = _level.Get()) monster.transform().SetParent(&level->transform(), true);
}

void StageManager::DestoryAllMonster() {
    DrainFirst(_monsterList, [](Monster& m) { m.DestoryMonster(); });
    _monsterList.clear();
}

void StageManager::DestoryAllAttackMonster() {
    DrainFirst(attackMonstsrList, [](Monster& m) { m.DestoryMonster(); });
}

// Zero damage goes through the ordinary enclosure hit, and DrainFirst takes the monster off the
// list even if the hit leaves it there.
void StageManager::DorpAttackMonster() {
    DrainFirst(attackMonstsrList, [](Monster& m) { m.BeCircled(0); });
}

void StageManager::DieAllAttackMonster() {
    DrainFirst(attackMonstsrList, [](Monster& m) { m.BeCircled(kKillDamage); });
    attackMonstsrList.clear();
}

// ---- play events -----------------------------------------------------------------------------

void StageManager::OnCircle(const std::vector<engine::Vector3>& polygon) {
    if (polygon.empty()) return;
    const CirclePolygon loop(polygon);
    auto inside = [&](engine::Vector3 p) { return loop.Contains(p); };
    Snake* snake = _snake.Get();
    // Without a living snake the damage falls back to the configured attack value.
    float ap = snake ? snake->GetInitAP() : ConfigManager::GetInstance().GetSnakeConfig().AP;

    // Copies: elements hurt by the pass may leave the lists meanwhile.
    std::vector<CirclableList::Entry> elements;
    elements.reserve(_circlables.entries().size() + _spawnCircles.entries().size());
    elements.insert(elements.end(), _circlables.entries().begin(), _circlables.entries().end());
    elements.insert(elements.end(), _spawnCircles.entries().begin(), _spawnCircles.entries().end());
    for (const CirclableList::Entry& e : elements) {
        // Each entry is resolved at its turn, since an earlier hit in the same pass may have
        // destroyed it.
        ICirclable* c = e.Get();
        if (!c || !c->CanCheckCircle()) continue;
        if (inside(c->GetPosition())) c->BeCircled(ap);
    }

    // Copied for the same reason as the elements: attaching a body may change the registry during
    // the loop. Without a snake the bodies are left alone.
    std::vector<engine::Ref<SnakeBody>> bodies = _snakeBodies;
    for (const auto& ref : bodies) {
        SnakeBody* body = ref.Get();
        if (!body || !snake) continue;
        if (inside(body->Position())) snake->CircleBody(body);
    }
}

void StageManager::OnCircleGreenGround(const std::vector<engine::Vector3>& polygon) {
    CreateGround* ground = CreateGround::Instance();
    Painter* p = painter.Get();
    if (!ground || !p) return;
    if (engine::GameObject* patch = ground->CreateGreen(polygon)) {
        p->AddBrush(*patch, engine::Vector3::zero(), engine::Quaternion::identity());
    }
}

void StageManager::OnMonsterDied(Monster& monster) {
    _circlables.Remove(monster);
    RemoveMonsterFrom(_monsterList, monster);
    TryNextWave();
}

void StageManager::TryNextWave() {
    if (!isWave) return;
    int n = MonsterCount();
    LevelBase* level = _level.Get();
    int condition = level ? level->NextMonsterWaveCondition : 2;
    if (n - 1 > condition) return;
    if (AllMonsterData.find(monsterWaveIndex) == AllMonsterData.end()) return;
    bool big = level && level->LevelId % 5 == 0 && monsterWaveIndex == 2;
    engine::Log::Info("wave prompt: {}", big ? "big wave" : "next wave");
    WavePromptEvent.Invoke(big);
    isWave = false;
    if (_waveDelay) _waveDelay->StartDelay();
}

int StageManager::MonsterStars(const std::string& name) {
    return StarSupply::MonsterStars(
        name, [](const std::string& n) { return ObjectPool::Instance().MonsterTemplate(n); });
}

int StageManager::MonsterStars(const std::string& type, const std::string& size) {
    return MonsterStars("monster_" + type + "_" + size);
}

int StageManager::StarsStillToBeHad() const {
    int stars = _pendingSpawnStars;
    for (const auto& ref : SpawnManager::Instance().allStar) {
        if (Star* star = ref.Get(); star && star->CanGetReward()) ++stars;
    }
    for (const auto& ref : _monsterList) {
        if (Monster* m = ref.Get()) stars += MonsterStars(m->name());
    }
    for (const auto& ref : stoneList) {
        auto* stone = dynamic_cast<Stone*>(ref.Get());
        if (stone && stone->dataInfo)
            stars += MonsterStars(stone->dataInfo->enemtType, stone->dataInfo->enemySize);
    }
    for (const CirclableList::Entry& e : _circlables.entries()) {
        if (auto* flower = dynamic_cast<Flower*>(e.component.Get())) stars += flower->StarsToCome();
    }
    for (const auto& [wave, entries] : AllMonsterData) {
        if (wave < monsterWaveIndex) continue;
        // Entries of the wave being issued that were already requested are counted as pending.
        const std::size_t from = wave == _issuingWave ? std::min(_issuedEntries, entries.size()) : 0;
        for (std::size_t i = from; i < entries.size(); ++i)
            stars += MonsterStars(entries[i].modelTmp.enemtType, entries[i].modelTmp.enemySize);
    }
    return stars;
}

void StageManager::OnStarVanished() {
    auto* level = dynamic_cast<LevelNormal*>(_level.Get());
    if (!level || GateShown()) return;
    const int shortfall =
        level->PassStartCount - RewardManager::GetInstance().GetRewardCount() - StarsStillToBeHad();
    if (shortfall > 0) SendExtraWave(shortfall);
}

void StageManager::SendExtraWave(int stars) {
    LevelBase* level = _level.Get();
    if (!level) return;
    const std::string table = "Level_" + std::to_string(level->LevelId);
    std::vector<std::pair<const Tables::Level_1Model*, int>> rows;
    for (const auto& [index, row] : Tables::ModelManager::Instance().getModels<Tables::Level_1Model>(table)) {
        if (!row) continue;
        if (const int worth = MonsterStars(row->enemtType, row->enemySize); worth > 0)
            rows.emplace_back(row, worth);
    }
    if (rows.empty()) {
        if (_warnedTemplates.insert(table).second)
            engine::Log::Warning("level {}: the gate cannot open any more and {} has no monster with stars",
                                 level->LevelId, table);
        return;
    }
    const int wave =
        std::max(monsterWaveIndex, AllMonsterData.empty() ? 1 : AllMonsterData.rbegin()->first + 1);
    std::vector<MonsterDataTmp>& entries = AllMonsterData[wave];
    int worth = 0;
    while (worth < stars) {
        const auto& [row, rowStars] =
            rows[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
        MonsterDataTmp entry{*row, -1};
        entry.modelTmp.enemyWave = wave;
        entries.push_back(entry);
        worth += rowStars;
    }
    engine::Log::Info("level {}: {} stars short of the gate; wave {} brings {} monsters with {} stars",
                      level->LevelId, stars, wave, entries.size(), worth);
    TryNextWave();
}

void StageManager::KeepMonstersInside() {
    if (!_level) return;
    for (const auto& ref : _monsterList) {
        if (Monster* m = ref.Get(); m && m->isActiveAndEnabled()) m->KeepInsideArena();
    }
}

void StageManager::ShowCurrentWaveMonster() {
    // The handle is recorded so that ClearStage can stop a wave that is still being spawned.
    _routines.push_back(Run(MonsterBron()));
}

engine::Routine StageManager::MonsterBron() {
    auto it = AllMonsterData.find(monsterWaveIndex);
    if (it == AllMonsterData.end()) {
        engine::Log::Info("已经没有怪物了");
        isWave = true;
        co_return;
    }
    std::vector<MonsterDataTmp> entries = it->second;
    _issuingWave = monsterWaveIndex;
    _issuedEntries = 0;
    for (const MonsterDataTmp& entry : entries) {
        const int stars = MonsterStars(entry.modelTmp.enemtType, entry.modelTmp.enemySize);
        _pendingSpawnStars += stars;
        ++_issuedEntries;
        _routines.push_back(Run(SpawnPointSearch::GetBronPoint([this, entry, stars](engine::Vector3 point) {
            _pendingSpawnStars -= stars;
            Monster* m = SpawnMonster(entry, point);
            if (m) ObjectPool::Instance().GetMonsterBronEffect(point + engine::Vector3{0, 5, 0});
        })));
        co_await engine::WaitForEndOfFrame{};
    }
    _issuingWave = 0;
    ++monsterWaveIndex;
    isWave = true;
}

Monster* StageManager::SpawnMonster(const MonsterDataTmp& entry, engine::Vector3 point) {
    LevelBase* level = _level.Get();
    if (!level) return nullptr;  // the level was left while the spawn point was searched
    // Type "a" and size "b" give the template name "monster_a_b".
    std::string name = "monster_" + entry.modelTmp.enemtType + "_" + entry.modelTmp.enemySize;
    engine::GameObject* go = ObjectPool::Instance().GetMonster(name, &level->transform());
    if (!go) return nullptr;
    auto* monster = go->GetComponent<Monster>();
    if (!monster) {
        // The insert succeeds only for a name not seen before, so a bad template logs one error
        // instead of one per spawn.
        if (_warnedTemplates.insert(name).second) {
            engine::Log::Error("SceneObject/Monster/MonsterUseing/{}.json carries no Monster; not spawned",
                               name);
        }
        ObjectPool::Instance().DestoryMonster(go);
        return nullptr;
    }
    // The monster is set up before it is registered, so the lists never hand out one that lacks
    // its data or position.
    monster->SetMonsterInfo(entry, point);
    AddMonster(*monster);
    return monster;
}

void StageManager::BeThunderStruck(engine::Vector3 position, float range) {
    // The snake is struck first and regardless of the rest; the scorch mark needs both the ground
    // and the painter.
    if (Snake* snake = _snake.Get()) snake->BeThunderStruck(position, range);
    CreateGround* ground = CreateGround::Instance();
    Painter* p = painter.Get();
    if (!ground || !p) return;
    if (engine::GameObject* mark = ground->CreateThunder(position)) {
        p->AddBrush(*mark, engine::Vector3::zero(), engine::Quaternion::identity());
    }
}

// Builds a wave-style entry by hand so that a hatched monster takes the same path as any other. It
// therefore counts among the survivors in OnMonsterDied and can hold back the next wave.
void StageManager::StoneMonsterBron(engine::Vector3 position, const MonsterDataInfo& info) {
    MonsterDataTmp entry;
    entry.modelTmp.index = 1;
    entry.modelTmp.enemtType = info.enemtType;
    entry.modelTmp.enemySize = info.enemySize;
    // The cast cuts off the fraction: 99.7 becomes 99.
    entry.modelTmp.enemyBlood = static_cast<std::int32_t>(info.enemyBlood);
    entry.modelTmp.enemyAttack = info.enemyAttack;
    entry.modelTmp.enemyWave = 1;
    entry.propIDTmp = -1;
    SpawnMonster(entry, position);
}

void StageManager::ShowLevelPassGo() {
    // Only a visible gate blocks the call; one that was hidden or is gone is replaced by another
    // from the pool.
    if (engine::GameObject* gate = levelPassGo.Get(); gate && gate->activeSelf()) return;
    LevelBase* level = _level.Get();
    if (!level) return;
    levelPassGo = ObjectPool::Instance().GetLevelPass(level->passPoint);
}

// ---- state -----------------------------------------------------------------------------------

namespace {
// Counts references that still resolve, so entries of destroyed objects left in a list do not
// inflate the number. OnMonsterDied relies on this for its survivor count.
template <typename List>
int LiveCount(const List& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& r) { return bool(r); }));
}
}  // namespace

int StageManager::MonsterCount() const {
    return LiveCount(_monsterList);
}
int StageManager::AttackMonsterCount() const {
    return LiveCount(attackMonstsrList);
}
int StageManager::StoneCount() const {
    return LiveCount(stoneList);
}
int StageManager::LooseBodyCount() const {
    return LiveCount(_snakeBodies);
}

int StageManager::CirclableCount() const {
    return _circlables.LiveCount();
}

int StageManager::SpawnCircleCount() const {
    return _spawnCircles.LiveCount();
}

bool StageManager::GateShown() const {
    engine::GameObject* gate = levelPassGo.Get();
    return gate && gate->activeSelf();
}

int StageManager::PatchCount() const {
    Painter* p = painter.Get();
    return p ? p->BrushCount() : 0;
}

// Reads the state without changing it and also works between levels, where the level id is
// reported as -1. The monster array holds living monsters only, so its length matches
// monsterCount.
nlohmann::json StageManager::DumpState() const {
    LevelBase* level = _level.Get();
    nlohmann::json monsters = nlohmann::json::array();
    for (Monster* m : GetAllMoster()) {
        engine::Vector3 p = m->transform().position();
        monsters.push_back({{"name", m->name()},
                            {"hp", m->hp},
                            {"ap", m->ap},
                            {"position", {p.x, p.y, p.z}},
                            {"isBiteing", m->isBiteing},
                            {"propID", m->propID}});
    }
    return {
        {"levelId", level ? level->LevelId : -1},
        {"monsterCount", MonsterCount()},
        {"monsters", std::move(monsters)},
        {"stars", SpawnManager::Instance().StarCount()},
        {"stones", StoneCount()},
        {"looseBodies", LooseBodyCount()},
        {"waveIndex", monsterWaveIndex},
        {"gateShown", GateShown()},
        {"patches", PatchCount()},
    };
}
