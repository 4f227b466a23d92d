/*
 * Binds the shared toggle behaviour to the coin shop, naming the two skills whose prices drive the
 * red dot.
 */
#pragma once
#include "screens/skills/ShopToggle.h"

/// The "Shopping" toggle: opens the coin shop.
class ShoppingBtnEvetn : public ShopToggle {
public:
    std::string_view TypeName() const override { return "ShoppingBtnEvetn"; }

protected:
    std::vector<Skill> Skills() const override { return {Skill::rangevalue, Skill::dailymoney}; }
    SkillShop* Shop() const override;
    void OpenShop() override;
};
