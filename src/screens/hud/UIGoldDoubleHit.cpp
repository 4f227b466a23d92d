#include "screens/hud/UIGoldDoubleHit.h"

#include <string>

#include "core/reward/RewardManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kPunchScale = 1.8f;
constexpr float kPunchTime = 0.02f;
}  // namespace

void UIGoldDoubleHit::Awake() {
    _connections += RewardManager::GetInstance().ComboEvent.Connect({this, &UIGoldDoubleHit::OnCombo});
    if (engine::Transform* t = transform().Find("Double/Text"))
        doubleText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = transform().Find("MaxDouble/Text"))
        maxDoubleText = t->gameObject().GetComponent<engine::ui::Text>();
    ShowSelf(false);
    ShowMax(false);
}

void UIGoldDoubleHit::ShowSelf(bool on) {
    if (engine::Transform* d = transform().Find("Double")) d->gameObject().SetActive(on);
}

void UIGoldDoubleHit::ShowMax(bool on) {
    if (engine::Transform* m = transform().Find("MaxDouble")) m->gameObject().SetActive(on);
}

void UIGoldDoubleHit::Punch(engine::ui::Text* text) {
    if (!text) return;
    engine::Transform& t = text->transform();
    // Stars can arrive before the last punch ends, so it is killed and the scale reset to 1;
    // otherwise the next punch would start from an enlarged text.
    engine::DOKill(t);
    t.SetLocalScale(engine::Vector3::one());
    engine::Ref<engine::Transform> ref(&t);
    engine::DOScale(t, kPunchScale, kPunchTime)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(2, engine::LoopType::Yoyo)
        ->OnComplete([ref] {
            // The reference is checked because the text may be destroyed while the tween runs.
            if (engine::Transform* r = ref.Get()) r->SetLocalScale(engine::Vector3::one());
        });
}

void UIGoldDoubleHit::OnCombo(int doubleHit) {
    if (doubleHit == 0) {
        ShowSelf(false);
        ShowMax(false);
        return;
    }
    if (auto* t = doubleText.Get()) t->SetText(std::to_string(doubleHit));
    if (doubleHit > 1) ShowSelf(true);
    Punch(doubleText.Get());
    // The best combo shows again once the running one has caught up with it.
    const int maxDoubleHit = RewardManager::GetInstance().GetMaxDoubleHit();
    if (doubleHit < maxDoubleHit) return;
    if (auto* t = maxDoubleText.Get()) t->SetText(std::to_string(maxDoubleHit));
    if (maxDoubleHit > 1) ShowMax(true);
    Punch(maxDoubleText.Get());
}
