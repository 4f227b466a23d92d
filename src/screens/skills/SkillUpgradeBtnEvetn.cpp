#include "screens/skills/SkillUpgradeBtnEvetn.h"

#include "screens/skills/UISkillUp.h"

SkillShop* SkillUpgradeBtnEvetn::Shop() const {
    return UISkillUp::Instance();
}

void SkillUpgradeBtnEvetn::OpenShop() {
    if (UISkillUp* shop = UISkillUp::Instance()) shop->Show(toggle());
}
