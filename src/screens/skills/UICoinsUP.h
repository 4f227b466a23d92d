#pragma once
#include "screens/skills/SkillShop.h"

/// The coin shop (pick-up range, daily income).
class UICoinsUP : public SkillShop {
public:
    std::string_view TypeName() const override { return "UICoinsUP"; }
    static UICoinsUP* Instance();

protected:
    const char* GroupPath() const override { return "CoinsUP/Group"; }
};
