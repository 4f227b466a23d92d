#include "elements/skills/MonsterBomb.h"

#include "elements/monster/Monster.h"
#include "elements/skills/MonsterSkillManager.h"
#include "engine/scene/GameObject.h"

void MonsterBomb::Awake() {
    monster = gameObject().GetComponent<Monster>();
    if (Monster* m = monster.Get()) m->OnMonsterDieSkill.Add({this, &MonsterBomb::OnExplode});
}

void MonsterBomb::OnDestroy() {
    if (Monster* m = monster.Get()) m->OnMonsterDieSkill.RemoveTarget(this);
}

void MonsterBomb::OnExplode(engine::Vector3 position, float radius) {
    MonsterSkillManager::GetInstance().MonsterBomb(position, radius);
}
