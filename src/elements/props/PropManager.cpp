#include "elements/props/PropManager.h"

#include <nlohmann/json.hpp>

#include "core/config/SnakeConfig.h"
#include "core/level/LevelBase.h"
#include "elements/base/StageServices.h"
#include "elements/props/InvincibleProp.h"
#include "elements/props/PropItem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/core/StateDump.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimerDelay.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "tables/ModelManager.h"
#include "tables/propitemModel.h"
#include "tables/snake_skill_speedModel.h"

namespace {
constexpr float kBiteSlowDown = 0.66f;
}  // namespace

PropManager& PropManager::Instance() {
    return engine::Context::Current().Service<PropManager>();
}

PropManager::PropManager() : _effects(Tables::kPropKinds.size()) {}
PropManager::~PropManager() = default;

void PropManager::Init() {
    if (_inited) return;
    _inited = true;
    for (const auto& [id, row] :
         Tables::ModelManager::Instance().getModels<Tables::propitemModel>("propitem"))
        propitemModels[id] = row;
    StageServices& stage = StageServices::Current();
    _playHooks += stage.StartGameEvent().Connect({this, &PropManager::SnakeSpeedList});
    _playHooks += stage.LeaveGameEvent().Connect({this, &PropManager::RestSpeed});
    engine::Context::Current().Service<engine::StateDump>().Add("props", [this] { return DumpState(); });
}

nlohmann::json PropManager::DumpState() const {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& ref : _items) {
        if (PropItem* item = ref.Get()) {
            engine::Vector3 p = item->transform().position();
            items.push_back(
                {{"propID", item->GetPropID()}, {"resting", item->IsStop()}, {"position", {p.x, p.y, p.z}}});
        }
    }
    nlohmann::json effects = nlohmann::json::object();
    for (std::size_t id = 0; id < _effects.size(); ++id) {
        const PropEffect* e = _effects[id].Get();
        if (e && e->GetIsTake()) effects[std::string(Tables::kPropKinds[id].word)] = e->time;
    }
    if (isMonseSpeed) effects["mosterspeed"] = MonsterSpeedLeft();
    return {{"pickUps", items}, {"effects", effects}, {"speedList", speedList}};
}

void PropManager::GenerateProp(engine::Vector3 position, int propID) {
    if (propID < 0) return;
    auto it = propitemModels.find(propID);
    if (it == propitemModels.end() || !it->second) {
        engine::Log::Error("DataTables/propitem: no row {} for a released prop", propID);
        return;
    }
    const Tables::propitemModel& row = *it->second;
    auto prefab = engine::Resources::Load(row.path);
    if (!prefab) {
        engine::Log::Error("DataTables/propitem: prop {} names the missing template {}", propID, row.path);
        return;
    }
    LevelBase* level = StageServices::Current().GetLevel();
    engine::GameObject* go = engine::Instantiate(prefab, level ? &level->transform() : nullptr);
    if (!go) return;
    go->transform().SetPosition(position);
    auto* item = go->GetComponent<PropItem>();
    if (!item) {
        engine::Log::Error("{}.json carries no PropItem; prop {} not released", row.path, propID);
        go->scene().Destroy(go);
        return;
    }
    item->Init(propID);
    item->TakeEffect.Add({this, &PropManager::TackProp});
    std::erase_if(_items, [](const engine::Ref<PropItem>& r) { return !r; });
    _items.emplace_back(item);
}

void PropManager::TackProp(int propid) {
    GetSnake();
    auto it = propitemModels.find(propid);
    const std::string kind = it != propitemModels.end() && it->second ? it->second->proptype : std::string();
    // By the kind word: its place in the kinds table is the row the effect reads.
    if (const auto* entry = PropKindRegistry::Instance().Find(Tables::PropKindId(kind))) {
        if (entry->start) {
            entry->start(*this);
        } else {
            TakeEffect(Tables::PropKindId(kind), *entry);
        }
    }
    engine::Log::Info("使用了道具:{}", kind);
}

engine::GameObject* PropManager::HostOf(PropHost host) {
    if (host == PropHost::SpawnContainer) {
        engine::Transform* container = StageServices::Current().GetSpawnContainer();
        return container ? &container->gameObject() : nullptr;
    }
    Snake* s = GetSnake();
    return s ? &s->gameObject() : nullptr;
}

PropEffect* PropManager::StartEffect(int propId, const PropKindRegistry::Entry& entry) {
    if (propId < 0 || propId >= static_cast<int>(_effects.size()) || !entry.make) return nullptr;
    engine::Ref<PropEffect>& slot = _effects[static_cast<std::size_t>(propId)];
    if (!slot) {
        if (engine::GameObject* on = HostOf(entry.host)) slot = entry.make(*on);
    }
    if (PropEffect* effect = slot.Get()) effect->StartProp();
    return slot.Get();
}

void PropManager::TakeEffect(int propId, const PropKindRegistry::Entry& entry) {
    StartEffect(propId, entry);
    PropStartedEvent.Invoke(propId);
}

void PropManager::MosterSpeedProp() {
    const Tables::propitemModel* row = GetMonsterSpeedProp();
    if (!row) return;
    if (!monsterSpeedDelay) {
        // Game time, like the other effects' countdowns: a paused game does not use it up.
        monsterSpeedDelay = std::make_unique<NorkCore::TimerDelay>(
            row->durationtime, [this] { StopMosterSpeedProp(); }, false);
        _playHooks +=
            StageServices::Current().LeaveGameEvent().Connect({this, &PropManager::StopMonsterSpeedTimer});
    }
    monsterSpeedDelay->Stop();
    monsterSpeedDelay->StartDelay();
    isMonseSpeed = true;
    StageServices& stage = StageServices::Current();
    mosterList = stage.GetAllMoster();
    stage.SetAllMonsterSpeed();
    PropStartedEvent.Invoke(kMonsterSpeedRow);
}

void PropManager::InvincibleProp() {
    StageServices::Current().DieAllAttackMonster();
    TakeEffect(kInvincibleRow, {{}, PropHost::Snake, PropKindRegistry::Maker<::InvincibleProp>()});
    // The speed effect runs along, without its own event.
    if (const auto* speed = PropKindRegistry::Instance().Find(kSpeedRow)) StartEffect(kSpeedRow, *speed);
}

PropEffect* PropManager::EffectOf(int propId) const {
    return propId >= 0 && propId < static_cast<int>(_effects.size())
               ? _effects[static_cast<std::size_t>(propId)].Get()
               : nullptr;
}

float PropManager::MonsterSpeedLeft() const {
    // The timer does not exist before the first slow-down and may be stopped after it; both cases
    // read as 0.
    return monsterSpeedDelay && monsterSpeedDelay->IsStart() ? monsterSpeedDelay->LeftTime() : 0.0f;
}

void PropManager::StopMonsterSpeedTimer() {
    if (monsterSpeedDelay) monsterSpeedDelay->Stop();
}

Snake* PropManager::GetSnake() {
    if (!snake) snake = StageServices::Current().GetSnake();
    return snake.Get();
}

float PropManager::SpeedSkillValue() const {
    int level = PlayerManager::GetInstance().GetspeedLevel();
    const auto* row =
        Tables::ModelManager::Instance().getModel<Tables::snake_skill_speedModel>("snake_skill_speed", level);
    // A level without a row yields 0, and as a factor that makes the whole speed product 0.
    return row ? row->speed_value : 0.0f;
}

void PropManager::SnakeSpeedList() {
    InitSpeed = SpeedSkillValue();
    // Replacing the list drops a leftover bite factor along with the old base.
    speedList = {InitSpeed};
    // A level left while a speed monster was biting never lifted its factor; the new game
    // starts from the base speed.
    CalSpeed(InitSpeed);
}

void PropManager::RestSpeed() {
    for (const auto& ref : _effects) {
        if (PropEffect* effect = ref.Get()) effect->End();
    }
    isMonseSpeed = false;
    StopMonsterSpeedTimer();
}

// Replaces entry 0 only, so a bite factor survives a speed prop starting or ending. With base 5
// and a bite the snake runs at 5 * 0.66 = 3.3; a prop value of 8 changes that to 5.28, and -1
// brings back 3.3. The list is updated even when there is no snake to receive the product.
void PropManager::CalSpeed(float speed) {
    if (speed == -1) speed = InitSpeed;
    if (speedList.empty()) speedList.push_back(speed);
    speedList[0] = speed;
    float product = 1;
    for (float f : speedList) product *= f;
    if (Snake* s = GetSnake()) s->GetSnakeCongfig().Speed = product;
}

void PropManager::OnMonsterBite() {
    // A bite before any game start (a test, a demo) still slows from the skill's speed.
    if (speedList.empty()) {
        InitSpeed = SpeedSkillValue();
        speedList = {InitSpeed};
    }
    if (speedList.size() == 1) {
        speedList.push_back(kBiteSlowDown);
    } else {
        // The factor is overwritten, not multiplied in again: two monsters biting at once still
        // slow the snake to 0.66 of its base, not to 0.66 * 0.66.
        speedList[1] = kBiteSlowDown;
    }
    CalSpeed(speedList[0]);
}

void PropManager::OnMonsterStopBite() {
    // The entry is set to 1 and kept, which leaves the product equal to the base and lets the next
    // bite reuse the slot.
    if (speedList.size() == 2) speedList[1] = 1;
    if (!speedList.empty()) CalSpeed(speedList[0]);
}

const Tables::propitemModel* PropManager::GetMonsterSpeedProp() {
    // Only a found row is cached; a null result is looked up again on the next call.
    if (!monsterSpeedProp) {
        monsterSpeedProp =
            Tables::ModelManager::Instance().getModel<Tables::propitemModel>("propitem", kMonsterSpeedRow);
    }
    return monsterSpeedProp;
}

void PropManager::StopMosterSpeedProp() {
    isMonseSpeed = false;
    StageServices::Current().SetAllMonsterSpeed();
}
