#include "elements/props/PropManager.h"

#include "core/config/SnakeConfig.h"
#include "core/play/PlayManager.h"
#include "core/stage/StageManager.h"
#include "elements/monster/Monster.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "tables/ModelManager.h"
#include "tables/propitemModel.h"
#include "tables/snake_skill_speedModel.h"

namespace {
constexpr float kBiteSlowDown = 0.66f;
constexpr int kMonsterSpeedRow = 1;
}  // namespace

PropManager& PropManager::Instance() {
    return engine::Context::Current().Service<PropManager>();
}

void PropManager::Init() {
    if (_inited) return;
    _inited = true;
    for (const auto& [id, row] :
         Tables::ModelManager::Instance().getModels<Tables::propitemModel>("propitem"))
        propitemModels[id] = row;
    PlayManager& play = PlayManager::GetInstance();
    _playHooks += play.StartGameEvent.Connect({this, &PropManager::SnakeSpeedList});
    _playHooks += play.LeaveGameEvent.Connect({this, &PropManager::RestSpeed});
}

void PropManager::GenerateProp(engine::Vector3 position, int propID) {
    if (propID < 0) return;
    auto it = propitemModels.find(propID);
    if (it == propitemModels.end() || !it->second) {
        engine::Log::Error("DataTables/propitem: no row {} for a released prop", propID);
        return;
    }
    // The pick-ups themselves (pop-out, touch, effects) come with the props; until then the
    // release is written to the log so a run shows which prop would have dropped where.
    engine::Log::Info("prop {} ({}) released at ({:.2f}, {:.2f}, {:.2f})", propID, it->second->proptype,
                      position.x, position.y, position.z);
}

Snake* PropManager::GetSnake() {
    if (!snake) snake = StageManager::GetInstance().GetSnake();
    return snake.Get();
}

float PropManager::SpeedSkillValue() const {
    int level = PlayerManager::GetInstance().GetspeedLevel();
    const auto* row =
        Tables::ModelManager::Instance().getModel<Tables::snake_skill_speedModel>("snake_skill_speed", level);
    return row ? row->speed_value : 0.0f;
}

void PropManager::SnakeSpeedList() {
    InitSpeed = SpeedSkillValue();
    speedList = {InitSpeed};
    // A level left while a speed monster was biting never lifted its factor; the new game
    // starts from the base speed.
    CalSpeed(InitSpeed);
}

void PropManager::RestSpeed() {
    isMonseSpeed = false;
}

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
        speedList[1] = kBiteSlowDown;
    }
    CalSpeed(speedList[0]);
}

void PropManager::OnMonsterStopBite() {
    if (speedList.size() == 2) speedList[1] = 1;
    if (!speedList.empty()) CalSpeed(speedList[0]);
}

const Tables::propitemModel* PropManager::GetMonsterSpeedProp() {
    if (!monsterSpeedProp) {
        monsterSpeedProp =
            Tables::ModelManager::Instance().getModel<Tables::propitemModel>("propitem", kMonsterSpeedRow);
    }
    return monsterSpeedProp;
}

void PropManager::StopMosterSpeedProp() {
    isMonseSpeed = false;
    for (Monster* m : StageManager::GetInstance().GetAllMoster()) m->SetMonsterSpeed();
}
