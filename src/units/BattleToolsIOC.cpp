/*
 * Installs working defaults for the look-ups, because calling an empty std::function would throw
 * before the stage has set its own.
 */
#include "units/BattleToolsIOC.h"

#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"

BattleToolsIOC::BattleToolsIOC()
    : GetUnit([](engine::Vector3, float, int, std::vector<engine::GameObject*>&) {}),
      IsLifeUnit([](engine::GameObject* go) { return go && go->activeInHierarchy(); }),
      IsSnakeFolding([] { return false; }) {}

BattleToolsIOC& BattleToolsIOC::Instance() {
    return engine::Context::Current().Service<BattleToolsIOC>();
}
