/*
 * Sets up both shops and slides their toggles with the course of a level. OnInited registers the
 * shops in ScreenInstances, where the toggles look them up, then prepares and hides them. Starting
 * a level runs OnPlay, which disables the layout, switches the toggles off and moves them out;
 * leaving runs PlayBackwards, which returns them and enables the layout at the end.
 */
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
#include "screens/skills/SkillUpgradeBtnEvetn.h"
#include "screens/skills/UICoinsUP.h"
#include "screens/skills/UISkillUp.h"
#include "screens/start/ScreenInstances.h"

namespace {

template <typename T>
T* Child(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    T* found = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!found) engine::Log::Warning("SkillUpGroup: no usable child at \"{}\"", path);
    return found;
}

}  // namespace

void SkillUpGroup::OnInited() {
    UIPanelBase::OnInited();
    engine::Transform& root = transform();
    // The cast gives null if the object has no RectTransform, and the slides then skip that
    // toggle.
    if (auto* t = root.Find("BottomBtnGroup/Upgrade")) _upgrade = dynamic_cast<engine::ui::RectTransform*>(t);
    if (auto* t = root.Find("BottomBtnGroup/Shopping"))
        _shopping = dynamic_cast<engine::ui::RectTransform*>(t);
    if (!_upgrade || !_shopping)
        engine::Log::Warning("SkillUpGroup: no \"BottomBtnGroup/Upgrade\" or \"Shopping\"");
    _layout = Child<engine::ui::HorizontalLayoutGroup>(root, "BottomBtnGroup");
    // The shops are found here, inactive or not, so the toggles reach them from the start.
    auto& instances = engine::Context::Current().Service<ScreenInstances>();
    if (auto* shop = Child<UISkillUp>(root, "UISkillUp")) {
        // Registered before Init and Hide, so the instance can be looked up while the shop is
        // inactive.
        instances.skillUp = shop;
        shop->Init();
        shop->Hide();
    }
    if (auto* shop = Child<UICoinsUP>(root, "UICoinsUP")) {
        instances.coinsUp = shop;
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
