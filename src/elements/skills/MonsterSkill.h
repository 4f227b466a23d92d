#pragma once
#include "elements/skills/MonsterKillType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Monster;

/// Names a monster template's skill; at creation it adds the matching skill component to the
/// monster's object and lets the monster find it.
class MonsterSkill : public engine::Component {
public:
    std::string_view TypeName() const override { return "MonsterSkill"; }
    void Awake() override;

    MonsterKillType type = MonsterKillType::none;
    engine::Ref<Monster> monster;
};
