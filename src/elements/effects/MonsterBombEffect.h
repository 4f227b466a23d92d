#pragma once
#include "elements/effects/TimedEffect.h"

/// The blast of an exploding bomb monster; shakes the camera.
class MonsterBombEffect : public TimedEffect {
public:
    std::string_view TypeName() const override { return "MonsterBombEffect"; }
    /// Scaled to the blast radius (local scale radius / 1.8).
    void Initi(engine::Vector3 position, float scale);
    void BombEffectDestory();

    void OnTakenFromPool(const PoolRequest& request) override { Initi(request.position, request.size); }

protected:
    void ReturnToPool() override;
};
