#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Monster;
namespace Tables {
class Level_1Model;
}

/// The split skill: a dying monster leaves two of the next smaller size.
class MonsterSplit : public engine::Component {
public:
    void Awake() override;
    /// Its monster died with wave row `model`.
    void OnMonsterSplit(const Tables::Level_1Model& model);

    engine::Ref<Monster> monster;
};
