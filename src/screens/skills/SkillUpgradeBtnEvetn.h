#pragma once
#include "screens/skills/ShopToggle.h"

/// The "Upgrade" toggle: opens the snake shop.
class SkillUpgradeBtnEvetn : public ShopToggle {
public:
    std::string_view TypeName() const override { return "SkillUpgradeBtnEvetn"; }
    /// The skill tutorial's first step: while `isNewSkill` is set and `GameLevel` is 2, lifts the
    /// toggle above the overlay with its "NewPlayer" marker and shows the overlay.
    void ShowNewPlayer();
    /// Whether the toggle is lifted for the tutorial.
    bool Lifted() const { return _lifted; }

protected:
    std::vector<Skill> Skills() const override {
        return {Skill::hp, Skill::ap, Skill::speed, Skill::tailspeed};
    }
    SkillShop* Shop() const override;
    void OpenShop() override;
    void OnToggled(bool on) override;

private:
    bool _lifted = false;
};
