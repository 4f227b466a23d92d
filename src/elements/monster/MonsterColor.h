#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RendererComponent;
}

/// Tints a monster's skin by its remaining hit points, counted in the snake's attacks: red above
/// five attacks, then violet, blue, cyan, green, and yellow when one more loop kills it.
class MonsterColor : public engine::Component {
public:
    std::string_view TypeName() const override { return "MonsterColor"; }

    void Awake() override;
    void OnDestroy() override;

    /// Tweens "_MainColor" and "_EmissionColor" to the colour for `hp` over `time` seconds
    /// (at once for 0).
    void ShowColor(float hp, float time);
    /// Takes the renderer's material again (after the monster switched materials).
    void TakeMaterial();

    /// The colour for `hp` against the attack `ap` of one loop, in the palette the settings choose.
    static engine::Color ColorFor(float hp, float ap);
    /// Same in a given palette: the standard one, or the colour-blind-safe one (dark violet
    /// through blue and green to bright yellow).
    static engine::Color ColorFor(float hp, float ap, bool colorBlindPalette);
    /// The snake's attack from "snake_skill_ap" at the player's attack level (not prop-raised).
    static float TableAttack();

    engine::Color green, red, violet, yellow, blue, cyan;

private:
    void StopTweens();

    engine::Ref<engine::RendererComponent> _renderer;
    engine::TweenPtr _mainTween;
    engine::TweenPtr _emissionTween;
};
