#include "elements/monster/MonsterColor.h"

#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RenderTweens.h"
#include "profile/PlayerManager.h"
#include "tables/ModelManager.h"
#include "tables/snake_skill_apModel.h"

namespace {
constexpr const char* kMainColor = "_MainColor";
constexpr const char* kEmissionColor = "_EmissionColor";
/// Our lit shader adds the emission on top of the lit colour: the full tint there would flatten
/// the germ into a silhouette, so it glows with part of it.
constexpr float kEmissionShare = 0.35f;

engine::Color Html(const char* text) {
    return engine::Color::ParseHtml(text).value_or(engine::Color::white());
}
}  // namespace

void MonsterColor::Awake() {
    green = Html("#08FF00");
    red = Html("#FF0000");
    violet = Html("#8000FF");
    yellow = Html("#FFFF00");
    blue = Html("#0016FF");
    cyan = Html("#00FFFF");
    TakeMaterial();
}

void MonsterColor::OnDestroy() {
    StopTweens();
}

void MonsterColor::TakeMaterial() {
    StopTweens();
    _renderer = gameObject().GetComponent<engine::RendererComponent>();
    // Tinting changes this skin only: the renderer gets its own copy of the material.
    if (engine::RendererComponent* r = _renderer.Get()) r->material();
}

void MonsterColor::StopTweens() {
    if (_mainTween && _mainTween->IsActive()) _mainTween->Kill();
    if (_emissionTween && _emissionTween->IsActive()) _emissionTween->Kill();
    _mainTween.reset();
    _emissionTween.reset();
}

float MonsterColor::TableAttack() {
    int level = PlayerManager::GetInstance().GetapLevel();
    const auto* row =
        Tables::ModelManager::Instance().getModel<Tables::snake_skill_apModel>("snake_skill_ap", level);
    return row ? static_cast<float>(row->ap_value) : 0.0f;
}

engine::Color MonsterColor::ColorFor(float hp, float ap) {
    static const engine::Color kRed = Html("#FF0000"), kViolet = Html("#8000FF"), kBlue = Html("#0016FF"),
                               kCyan = Html("#00FFFF"), kGreen = Html("#08FF00"), kYellow = Html("#FFFF00");
    if (hp > 5 * ap) return kRed;
    if (hp > 4 * ap) return kViolet;
    if (hp > 3 * ap) return kBlue;
    if (hp > 2 * ap) return kCyan;
    if (hp > ap) return kGreen;
    return kYellow;
}

void MonsterColor::ShowColor(float hp, float time) {
    StopTweens();
    engine::RendererComponent* renderer = _renderer.Get();
    if (!renderer) return;
    engine::Color target = ColorFor(hp, TableAttack());
    engine::Color glow{target.r * kEmissionShare, target.g * kEmissionShare, target.b * kEmissionShare, 1};
    if (time <= 0) {
        renderer->material().SetColor(kMainColor, target);
        renderer->material().SetColor(kEmissionColor, glow);
        return;
    }
    _mainTween = engine::DOColor(*renderer, target, kMainColor, time)->SetEase(engine::Ease::Linear);
    _emissionTween = engine::DOColor(*renderer, glow, kEmissionColor, time)->SetEase(engine::Ease::Linear);
}
