/*
 * Looks the coin shop up on each call, so an unregistered shop is simply skipped.
 */
#include "screens/skills/ShoppingBtnEvetn.h"

#include "screens/skills/UICoinsUP.h"

SkillShop* ShoppingBtnEvetn::Shop() const {
    return UICoinsUP::Instance();
}

void ShoppingBtnEvetn::OpenShop() {
    if (UICoinsUP* shop = UICoinsUP::Instance()) shop->Show(toggle());
}
