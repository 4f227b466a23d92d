#include "elements/skills/MonsterSkill.h"

#include "elements/monster/Monster.h"
#include "elements/monster/MonsterSkillRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

void MonsterSkill::Awake() {
    monster = gameObject().GetComponent<Monster>();
    if (skill != "none" && !MonsterSkillRegistry::Instance().AttachTo(skill, gameObject()))
        engine::Log::Error("{}: no skill component is registered for \"{}\"", gameObject().name(), skill);
    if (Monster* m = monster.Get()) m->InitMonsterSkill();
}
