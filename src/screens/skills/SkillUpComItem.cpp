#include "screens/skills/SkillUpComItem.h"

#include "screens/skills/UISkillUp.h"

Skill SkillUpComItem::GetSkill() const {
    switch (skillType) {
        case SkillType::Hp:
            return Skill::hp;
        case SkillType::Ap:
            return Skill::ap;
        case SkillType::Speed:
            return Skill::speed;
        case SkillType::Tail:
            return Skill::tailspeed;
    }
    return Skill::hp;
}

void SkillUpComItem::OnBlockedByAttack() {
    if (UISkillUp* shop = UISkillUp::Instance()) shop->ShowHintGo();
}
