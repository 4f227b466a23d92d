#include "screens/skills/SkillUpGroup.h"

#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/PanelInstance.h"
#include "framework/utils/AppExtMethod.h"
#include "screens/skills/SkillUpgradeBtnEvetn.h"
#include "screens/skills/UICoinsUP.h"
#include "screens/skills/UISkillUp.h"

using NorkCore::AppExtMethod;

void SkillUpGroup::OnInited() {
    UIPanelBase::OnInited();
    engine::Transform& root = transform();
    if (auto* t = root.Find("BottomBtnGroup/Upgrade")) _upgrade = dynamic_cast<engine::ui::RectTransform*>(t);
    if (auto* t = root.Find("BottomBtnGroup/Shopping"))
        _shopping = dynamic_cast<engine::ui::RectTransform*>(t);
    if (!_upgrade || !_shopping)
        engine::Log::Warning("SkillUpGroup: no \"BottomBtnGroup/Upgrade\" or \"Shopping\"");
    _layout = AppExtMethod::GetChildOrWarn<engine::ui::HorizontalLayoutGroup>(&root, "BottomBtnGroup",
                                                                              "SkillUpGroup");
    // The shops are found here, inactive or not, so the toggles reach them from the start.
    if (auto* shop = AppExtMethod::GetChildOrWarn<UISkillUp>(&root, "UISkillUp", "SkillUpGroup")) {
        NorkCore::PanelInstance<UISkillUp>::Set(shop);
        shop->Init();
        shop->Hide();
    }
    if (auto* shop = AppExtMethod::GetChildOrWarn<UICoinsUP>(&root, "UICoinsUP", "SkillUpGroup")) {
        NorkCore::PanelInstance<UICoinsUP>::Set(shop);
        shop->Init();
        shop->Hide();
    }
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.StartGameEvent.Connect({this, &SkillUpGroup::OnPlay});
    _connections += play.LeaveGameEvent.Connect({this, &SkillUpGroup::PlayBackwards});
}

void SkillUpGroup::OnPlay() {
    // The layout would pull the tweened toggles back into place.
    if (auto* layout = _layout.Get()) layout->SetEnabled(false);
    // The toggles leave on opposite sides by the same distance: from 270 to -460 and from 810 to
    // 1540 are both 730 units. The resting values are the targets in PlayBackwards, so change them
    // together.
    for (auto [rect, x] : {std::pair{_upgrade.Get(), -460.0f}, std::pair{_shopping.Get(), 1540.0f}}) {
        if (!rect) continue;
        // Switching off also closes an open shop, through the toggle's own handler.
        if (auto* toggle = rect->gameObject().GetComponent<engine::ui::Toggle>()) toggle->SetIsOn(false);
        // An unfinished slide the other way would compete for the same x position.
        engine::DOKill(*rect);
        engine::DOAnchorPosX(*rect, x, 1.0f)->SetEase(engine::Ease::OutQuad)->SetUpdate(true);
    }
}

void SkillUpGroup::PlayBackwards() {
    if (auto* rect = _upgrade.Get()) {
        engine::DOKill(*rect);
        engine::DOAnchorPosX(*rect, 270.0f, 1.0f)
            ->SetEase(engine::Ease::InQuad)
            ->OnComplete([rect = _upgrade] {
                if (auto* r = rect.Get())
                    if (auto* t = r->gameObject().GetComponent<SkillUpgradeBtnEvetn>()) t->ShowNewPlayer();
            });
    }
    if (auto* rect = _shopping.Get()) {
        engine::DOKill(*rect);
        engine::DOAnchorPosX(*rect, 810.0f, 1.0f)
            ->SetEase(engine::Ease::InQuad)
            ->OnComplete([layout = _layout] {
                if (auto* l = layout.Get()) l->SetEnabled(true);
            });
    }
}
