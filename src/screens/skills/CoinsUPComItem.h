#pragma once
#include "screens/skills/SkillItemBase.h"

/// The coin skills; `Coinvalue` has no table and sells nothing.
enum class CoinsType { Gathering = 0, Coinvalue = 1, Dailyearing = 2 };

/// A row of the coin shop (pick-up range, daily income).
class CoinsUPComItem : public SkillItemBase {
public:
    std::string_view TypeName() const override { return "CoinsUPComItem"; }
    CoinsType skillType = CoinsType::Gathering;

    Skill GetSkill() const override {
        return skillType == CoinsType::Dailyearing ? Skill::dailymoney : Skill::rangevalue;
    }
};
