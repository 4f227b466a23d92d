/*
 * Turns the configured skill type into a component on the same object, once, at Awake.
 */
#include "elements/skills/MonsterSkill.h"

#include "elements/monster/Monster.h"
#include "elements/skills/MonsterBomb.h"
#include "elements/skills/MonsterSpeed.h"
#include "elements/skills/MonsterSplit.h"
#include "engine/scene/GameObject.h"

void MonsterSkill::Awake() {
    monster = gameObject().GetComponent<Monster>();
    switch (type) {
        case MonsterKillType::bomb:
            // A template may already carry the component, and a second MonsterBomb would report
            // each explosion twice.
            if (!gameObject().GetComponent<MonsterBomb>()) gameObject().AddComponent<MonsterBomb>();
            break;
        case MonsterKillType::speed:
            if (!gameObject().GetComponent<MonsterSpeed>()) gameObject().AddComponent<MonsterSpeed>();
            break;
        case MonsterKillType::split:
            if (!gameObject().GetComponent<MonsterSplit>()) gameObject().AddComponent<MonsterSplit>();
            break;
        case MonsterKillType::none:
            break;
    }
    // Comes after the switch because the monster can only find a skill component that has already
    // been added.
    if (Monster* m = monster.Get()) m->InitMonsterSkill();
}
