/*
 * Maps a snake shop row to its profile skill and runs the tutorial step on the hit point row. A
 * refresh lifts the buy button, and pressing it undoes the lift; _lifted links the two.
 */
#include "screens/skills/SkillUpComItem.h"

#include "engine/ui/Button.h"
#include "profile/PlayerManager.h"
#include "screens/skills/UISkillUp.h"
#include "screens/tutorial/NewPlayerCanvas.h"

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
    // Reached only if skillType holds a value outside the enum.
    return Skill::hp;
}

void SkillUpComItem::OnBlockedByAttack() {
    if (UISkillUp* shop = UISkillUp::Instance()) shop->ShowHintGo();
}

void SkillUpComItem::OnRefreshed() {
    // Refreshes repeat on each coin change, so _lifted keeps the button from being lifted twice.
    if (skillType != SkillType::Hp || _lifted) return;
    PlayerManager& player = PlayerManager::GetInstance();
    if (!player.GetIsNewSkill() || player.GetGameLevel() != 2) return;
    engine::ui::Button* button = buyBtn();
    if (!button) return;
    LiftAboveTutorial(*button, "NewPlayer", true);
    _lifted = true;
    if (NewPlayerCanvas* overlay = NewPlayerCanvas::Instance()) overlay->Show();
}

void SkillUpComItem::OnBuyPressed() {
    if (!_lifted) return;
    _lifted = false;
    if (engine::ui::Button* button = buyBtn()) LiftAboveTutorial(*button, "NewPlayer", false);
    if (NewPlayerCanvas* overlay = NewPlayerCanvas::Existing())
        overlay->Hide();
    else
        PlayerManager::GetInstance().SetIsNewSkill(false);
}
