#pragma once
#include "elements/effects/TimedEffect.h"

/// The puff where the head closes a loop or runs into the body.
class EatTailEffect : public TimedEffect {
public:
    std::string_view TypeName() const override { return "EatTailEffect"; }
    /// Shows the puff at `position`; it goes back to the pool after its duration.
    void Init(engine::Vector3 position);
    void OnEatTailEffectDestroy();

    void OnTakenFromPool(const PoolRequest& request) override { Init(request.position); }

protected:
    void ReturnToPool() override;
};
