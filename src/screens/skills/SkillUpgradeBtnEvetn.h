#pragma once
#include "screens/skills/ShopToggle.h"

/// The "Upgrade" toggle: opens the snake shop.
class SkillUpgradeBtnEvetn : public ShopToggle {
public:
    std::string_view TypeName() const override { return "SkillUpgradeBtnEvetn"; }

protected:
    std::vector<Skill> Skills() const override {
        return {Skill::hp, Skill::ap, Skill::speed, Skill::tailspeed};
    }
    SkillShop* Shop() const override;
    void OpenShop() override;
};
