#include "elements/skills/MonsterSkillManager.h"

#include "core/pool/ObjectPool.h"
#include "elements/base/MonsterDataTmp.h"
#include "elements/base/StageServices.h"
#include "elements/props/PropManager.h"
#include "engine/core/Context.h"
#include "snake/Snake.h"
#include "tables/Level_1Model.h"
#include "tables/MonsterSizes.h"

MonsterSkillManager& MonsterSkillManager::GetInstance() {
    return engine::Context::Current().Service<MonsterSkillManager>();
}

void MonsterSkillManager::Init() {
    snake = StageServices::Current().GetSnake();
}

void MonsterSkillManager::MonsterBomb(engine::Vector3 position, float range) {
    ObjectPool::Instance().GetMonsterBombEffect(position, range);
    if (!snake) snake = StageServices::Current().GetSnake();
    if (Snake* s = snake.Get()) s->BeThunderStruck(position, range);
}

void MonsterSkillManager::SpeedCut() {
    PropManager::Instance().OnMonsterBite();
}

void MonsterSkillManager::Recover() {
    PropManager::Instance().OnMonsterStopBite();
}

void MonsterSkillManager::MonsterSplit(engine::Vector3 position, const Tables::Level_1Model& model) {
    std::optional<std::string> smaller = Tables::SmallerSize(model.enemySize);
    if (!smaller) return;
    MonsterDataTmp child;
    child.modelTmp.index = 1;
    child.modelTmp.enemtType = model.enemtType;
    child.modelTmp.enemySize = *smaller;
    child.modelTmp.enemyBlood = model.enemyBlood;
    child.modelTmp.enemyAttack = model.enemyAttack;
    child.modelTmp.enemyWave = 1;
    child.propIDTmp = -1;
    StageServices& stage = StageServices::Current();
    for (int i = 0; i < 2; ++i) stage.SpawnMonster(child, position);
}
