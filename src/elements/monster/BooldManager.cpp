#include "elements/monster/BooldManager.h"

#include "elements/base/StageServices.h"
#include "engine/core/Context.h"

BooldManager& BooldManager::GetInstance() {
    return engine::Context::Current().Service<BooldManager>();
}

void BooldManager::Init() {
    if (_inited) return;
    _inited = true;
    _onLeave = StageServices::Current().LeaveGameEvent().Connect({this, &BooldManager::ClearBoold});
}

void BooldManager::ShowMosterBoold(Monster* monster, float hp) {
    MonsterBoold.Invoke(monster, hp);
}

void BooldManager::UnShowBoold(Monster* monster) {
    OnUnShow.Invoke(monster);
}

void BooldManager::ClearBoold() {
    ClearMonsterBoold.Invoke();
}
