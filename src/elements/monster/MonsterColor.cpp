#include "elements/monster/MonsterColor.h"

#include "engine/core/Context.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RenderTweens.h"
#include "profile/GameSettings.h"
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
    return ColorFor(hp, ap, engine::Context::HasCurrent() && GameSettings::GetInstance().ColorBlindPalette());
}

engine::Color MonsterColor::ColorFor(float hp, float ap, bool colorBlindPalette) {
    static const engine::Color kStandard[6] = {Html("#FF0000"), Html("#8000FF"), Html("#0016FF"),
                                               Html("#00FFFF"), Html("#08FF00"), Html("#FFFF00")};
    // The colour-blind-safe steps run from dark violet to bright yellow: each is lighter than the
    // one before, so they stay apart for red-, green- and blue-blind eyes and even in grey, and
    // "brighter" always means "fewer loops to go". Picked along a perceptually even ramp.
    static const engine::Color kColorBlind[6] = {Html("#440154"), Html("#414487"), Html("#2A788E"),
                                                 Html("#22A884"), Html("#7AD151"), Html("#FDE725")};
    const engine::Color* palette = colorBlindPalette ? kColorBlind : kStandard;
    if (hp > 5 * ap) return palette[0];
    if (hp > 4 * ap) return palette[1];
    if (hp > 3 * ap) return palette[2];
    if (hp > 2 * ap) return palette[3];
    if (hp > ap) return palette[4];
    return palette[5];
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
