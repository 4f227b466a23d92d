#pragma once
#include "screens/skills/SkillItemBase.h"

/// The snake skills sold in the snake shop.
enum class SkillType { Hp = 0, Ap = 1, Speed = 2, Tail = 3 };

/// A row of the snake shop (hit points, attack, speed, tail speed).
class SkillUpComItem : public SkillItemBase {
public:
    std::string_view TypeName() const override { return "SkillUpComItem"; }
    SkillType skillType = SkillType::Hp;

    Skill GetSkill() const override;
    bool FollowsAttack() const override { return true; }

protected:
    void OnBlockedByAttack() override;
    /// The skill tutorial's second step on the `Hp` row: lifts "BuyBtn" above the overlay.
    void OnRefreshed() override;
    /// Pressing the lifted button ends the skill tutorial for good.
    void OnBuyPressed() override;

public:
    bool BuyLifted() const { return _lifted; }

private:
    bool _lifted = false;
};
