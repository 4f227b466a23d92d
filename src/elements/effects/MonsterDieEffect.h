#pragma once
#include <vector>

#include "elements/effects/TimedEffect.h"
#include "engine/scene/Ref.h"

/// The burst a dying monster leaves; shakes the camera.
class MonsterDieEffect : public TimedEffect {
public:
    std::string_view TypeName() const override { return "MonsterDieEffect"; }
    /// Every part of the effect (its own object included) gets the scale initiScale x scale.
    void Initi(engine::Vector3 position, float scale);
    void DieEffectDestory();

    float initiScale = 2;

    void OnTakenFromPool(const PoolRequest& request) override { Initi(request.position, request.size); }

protected:
    void ReturnToPool() override;

private:
    std::vector<engine::Ref<engine::Transform>> _parts;
    bool _collected = false;
};
