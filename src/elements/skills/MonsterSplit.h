#pragma once
#include "elements/monster/MonsterSkillBehaviour.h"
#include "engine/scene/Ref.h"

class Monster;
namespace Tables {
class Level_1Model;
}

/// The split skill: a dying monster leaves two of the next smaller size.
class MonsterSplit : public MonsterSkillBehaviour {
public:
    void Awake() override;
    Death DeathKind() const override { return Death::Splits; }
    void OnSplit(const Tables::Level_1Model& model) override { OnMonsterSplit(model); }
    /// Its monster died with wave row `model`.
    void OnMonsterSplit(const Tables::Level_1Model& model);

    engine::Ref<Monster> monster;
};
