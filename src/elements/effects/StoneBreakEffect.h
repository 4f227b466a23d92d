#pragma once
#include "elements/effects/TimedEffect.h"

/// The burst of a broken stone.
class StoneBreakEffect : public TimedEffect {
public:
    std::string_view TypeName() const override { return "StoneBreakEffect"; }
    /// Starts at `position`.
    void Init(engine::Vector3 position);
    void OnStoneBreakDestroy();

    void OnTakenFromPool(const PoolRequest& request) override { Init(request.position); }

protected:
    void ReturnToPool() override;
};
