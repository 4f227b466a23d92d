/*
 * Passes the start and end of a bite on to MonsterSkillManager, keeping no state.
 */
#include "elements/skills/MonsterSpeed.h"

#include "elements/skills/MonsterSkillManager.h"

void MonsterSpeed::SpeedCut() {
    MonsterSkillManager::GetInstance().SpeedCut();
}

void MonsterSpeed::Recover() {
    MonsterSkillManager::GetInstance().Recover();
}
