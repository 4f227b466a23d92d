#pragma once
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// Moves its UI object by `offset` and back, over and over, on real time while it is shown: the
/// start screen's idling art, the tutorial's hand dragging the stick. Hidden, it rests where the
/// template put it.
class YoyoMove : public engine::Component {
public:
    std::string_view TypeName() const override { return "YoyoMove"; }

    /// How far one way goes, in canvas units.
    engine::Vector2 offset{0, 0};
    /// Seconds one way takes (above 0).
    float duration = 1.0f;
    /// Seconds shown before the first move.
    float delay = 0.0f;

    /// The running move; none while hidden.
    const engine::TweenPtr& tween() const { return _tween; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector2 _rest{0, 0};
    engine::TweenPtr _tween;
};
