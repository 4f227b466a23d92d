#pragma once
#include "engine/scene/Component.h"

namespace Tables {
class Level_1Model;
}

/// A skill as its monster sees it. The skill components (elements/skills) derive from it; the
/// monster finds them on its object (`Monster::InitMonsterSkill`) and calls them when it starts
/// biting, lets go and dies, without knowing which skills there are.
class MonsterSkillBehaviour : public engine::Component {
public:
    /// How a skill ends its monster's life. With several skills the first of Splits, Explodes wins.
    enum class Death { Plain, Explodes, Splits };

    /// The monster started biting.
    virtual void OnBite() {}
    /// The monster let go (alive or dying).
    virtual void OnLetGo() {}
    virtual Death DeathKind() const { return Death::Plain; }
    /// The monster died splitting, with its wave row (only the skill whose death is Splits is told).
    virtual void OnSplit(const Tables::Level_1Model& model) { (void)model; }
};
