/*
 * Hands the dying monster's position and wave row to MonsterSkillManager, which decides whether
 * smaller monsters follow.
 */
#include "elements/skills/MonsterSplit.h"

#include "elements/monster/Monster.h"
#include "elements/skills/MonsterSkillManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void MonsterSplit::Awake() {
    monster = gameObject().GetComponent<Monster>();
}

void MonsterSplit::OnMonsterSplit(const Tables::Level_1Model& model) {
    MonsterSkillManager::GetInstance().MonsterSplit(transform().position(), model);
}
