/*
 * Forwards its monster's explosion event, with position and radius, to MonsterSkillManager, which
 * applies the blast.
 */
#include "elements/skills/MonsterBomb.h"

#include "elements/monster/Monster.h"
#include "elements/skills/MonsterSkillManager.h"
#include "engine/scene/GameObject.h"

void MonsterBomb::Awake() {
    monster = gameObject().GetComponent<Monster>();
    if (Monster* m = monster.Get())
        _onExplode = m->OnMonsterDieSkill.Connect({this, &MonsterBomb::OnExplode});
}

void MonsterBomb::OnExplode(engine::Vector3 position, float radius) {
    MonsterSkillManager::GetInstance().MonsterBomb(position, radius);
}
