#include "screens/hud/UIGoldDoubleHit.h"

#include <string>

#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/events/Delegate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/ui/PanelInstance.h"

namespace {
constexpr float kPunchScale = 1.8f;
constexpr float kPunchTime = 0.02f;
}  // namespace

UIGoldDoubleHit* UIGoldDoubleHit::Instance() {
    return NorkCore::PanelInstance<UIGoldDoubleHit>::Get();
}

void UIGoldDoubleHit::Awake() {
    NorkCore::PanelInstance<UIGoldDoubleHit>::Set(this);
    if (!_subscribed) {
        PlayManager::GetInstance().LeaveGameEvent.Add(
            engine::Delegate<void()>(this, &UIGoldDoubleHit::OnLeave));
        _subscribed = true;
    }
    if (engine::Transform* t = transform().Find("Double/Text"))
        doubleText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = transform().Find("MaxDouble/Text"))
        maxDoubleText = t->gameObject().GetComponent<engine::ui::Text>();
    ShowSelf(false);
    ShowMax(false);
}

void UIGoldDoubleHit::OnDestroy() {
    if (_subscribed) {
        PlayManager::GetInstance().LeaveGameEvent.Remove(
            engine::Delegate<void()>(this, &UIGoldDoubleHit::OnLeave));
        _subscribed = false;
    }
}

// The component's own object stays active so the countdown runs while the display is hidden
// (after a single star the combo must still break 3 s later); "hidden" is its children.
void UIGoldDoubleHit::ShowSelf(bool on) {
    _shown = on;
    if (engine::Transform* d = transform().Find("Double")) d->gameObject().SetActive(on);
}

void UIGoldDoubleHit::ShowMax(bool on) {
    if (engine::Transform* m = transform().Find("MaxDouble")) m->gameObject().SetActive(on);
}

void UIGoldDoubleHit::Punch(engine::ui::Text* text) {
    if (!text) return;
    engine::Transform& t = text->transform();
    engine::DOKill(t);
    t.SetLocalScale(engine::Vector3::one());
    engine::Ref<engine::Transform> ref(&t);
    engine::DOScale(t, kPunchScale, kPunchTime)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(2, engine::LoopType::Yoyo)
        ->OnComplete([ref] {
            if (engine::Transform* r = ref.Get()) r->SetLocalScale(engine::Vector3::one());
        });
}

void UIGoldDoubleHit::ShowDoubleHit() {
    doubleTime = kComboTime;
    ++doubleHit;
    ++_doubleHitCopy;
    if (auto* t = doubleText.Get()) t->SetText(std::to_string(doubleHit));
    if (doubleHit > 1) ShowSelf(true);
    Punch(doubleText.Get());
    if (_doubleHitCopy >= maxDoubleHit) {
        maxDoubleHit = _doubleHitCopy;
        if (auto* t = maxDoubleText.Get()) t->SetText(std::to_string(maxDoubleHit));
        if (maxDoubleHit > 1) ShowMax(true);
        Punch(maxDoubleText.Get());
    }
}

void UIGoldDoubleHit::Update() {
    if (doubleTime <= 0) return;
    doubleTime -= engine::Time::deltaTime();
    if (doubleTime > 0) return;
    doubleHit = 0;
    _doubleHitCopy = 0;
    ShowSelf(false);
    ShowMax(false);
}

void UIGoldDoubleHit::OnLeave() {
    doubleHit = 0;
    _doubleHitCopy = 0;
    maxDoubleHit = 0;
    ShowSelf(false);
    ShowMax(false);
}
