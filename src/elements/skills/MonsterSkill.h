#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Monster;

/// Names a monster template's skill; at creation it attaches the skill registered for the word
/// (`MonsterSkillRegistry`) to the monster's object and lets the monster find it.
class MonsterSkill : public engine::Component {
public:
    std::string_view TypeName() const override { return "MonsterSkill"; }
    void Awake() override;

    /// A word of `Tables::kMonsterSkills`.
    std::string skill = "none";
    engine::Ref<Monster> monster;
};
