#include "screens/skills/UISkillUp.h"

#include "engine/core/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/ui/PanelInstance.h"

namespace {
constexpr float kHintSeconds = 1.5f;
}

UISkillUp* UISkillUp::Instance() {
    return NorkCore::PanelInstance<UISkillUp>::Get();
}

void UISkillUp::Init() {
    SkillShop::Init();
    if (engine::Transform* t = transform().Find("Image")) _hint = &t->gameObject();
    HideHintGo();
}

void UISkillUp::Show(engine::ui::Toggle* toggle) {
    HideHintGo();
    SkillShop::Show(toggle);
}

void UISkillUp::ShowHintGo() {
    // A repeated call while the hint is up leaves the countdown alone, so it can't prolong the
    // hint.
    if (HintShown()) return;
    if (auto* h = _hint.Get()) h->SetActive(true);
    _hintLeft = kHintSeconds;
}

void UISkillUp::HideHintGo() {
    if (auto* h = _hint.Get()) h->SetActive(false);
    _hintLeft = 0;
}

bool UISkillUp::HintShown() const {
    const auto* h = _hint.Get();
    return h && h->activeSelf();
}

void UISkillUp::Update() {
    if (_hintLeft <= 0) return;
    _hintLeft -= engine::Time::deltaTime();
    if (_hintLeft <= 0) HideHintGo();
}
