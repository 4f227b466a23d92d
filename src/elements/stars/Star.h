#pragma once
#include "core/reward/IReward.h"
#include "elements/base/GroundElementBase.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "snake/ICirclable.h"

namespace MovementTrack {
class StarFallComponent;
}
namespace engine {
class MeshRenderer;
}

/// A star (coin) thrown out of a dead monster or a flower: it falls, bounces and rests, is
/// collected once by the head's touch or an enclosing loop, and vanishes 15 s after its throw
/// when nobody takes it, blinking for its last 3 s.
class Star : public GroundElementBase, public ICirclable, public IReward {
public:
    std::string_view TypeName() const override { return "Star"; }
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Throws the star from `initPos` along `shootDirection` and makes it collectable.
    void StartFall(engine::Vector3 initPos, engine::Vector3 shootDirection);
    /// Collects the star (the first time after a throw only).
    void GetReward();
    /// Ends the star: stops its shrink, leaves the star list, goes back to the pool.
    void DestoryStar();

    engine::Vector3 GetPosition() override;
    void BeCircled(float ap) override;
    bool CanCheckCircle() override { return _canGetReward; }
    int GetCount() override { return 1; }

    bool CanGetReward() const { return _canGetReward; }
    /// Degrees per second about the vertical axis.
    float SpinSpeed() const { return _spinSpeed; }

    float DisappearTime = 15;
    float ScaleDownTime = 0.5f;
    engine::Ref<MovementTrack::StarFallComponent> starFallComponent;
    engine::TweenPtr tweener;

private:
    /// Shows or hides the star's model (its blink before it vanishes).
    void SetShown(bool shown);

    engine::Ref<engine::MeshRenderer> _model;
    bool _canGetReward = false;
    bool _thrown = false;
    float _spinSpeed = 0;
};
