/*
 * Opens the snake shop from its toggle and runs the tutorial step before it. ShowNewPlayer lifts
 * the toggle, and switching it on lowers it again.
 */
#include "screens/skills/SkillUpgradeBtnEvetn.h"

#include "profile/PlayerManager.h"
#include "screens/skills/UISkillUp.h"
#include "screens/tutorial/NewPlayerCanvas.h"

SkillShop* SkillUpgradeBtnEvetn::Shop() const {
    return UISkillUp::Instance();
}

void SkillUpgradeBtnEvetn::OpenShop() {
    if (UISkillUp* shop = UISkillUp::Instance()) shop->Show(toggle());
}

void SkillUpgradeBtnEvetn::ShowNewPlayer() {
    PlayerManager& player = PlayerManager::GetInstance();
    if (!player.GetIsNewSkill() || player.GetGameLevel() != 2) return;
    LiftAboveTutorial(*this, "NewPlayer", true);
    _lifted = true;
    if (NewPlayerCanvas* overlay = NewPlayerCanvas::Instance()) overlay->Show();
}

void SkillUpgradeBtnEvetn::OnToggled(bool on) {
    // Switching off, or switching on without a lift, changes nothing. The overlay is not hidden
    // here.
    if (!on || !_lifted) return;
    _lifted = false;
    LiftAboveTutorial(*this, "NewPlayer", false);
}
