#pragma once
#include "elements/effects/TimedEffect.h"

/// The sparkle of a collected star.
class GetStarEffect : public TimedEffect {
public:
    std::string_view TypeName() const override { return "GetStarEffect"; }
    /// Starts at `position`.
    void Init(engine::Vector3 position);
    void OnGetStarDestroy();

    void OnTakenFromPool(const PoolRequest& request) override { Init(request.position); }

protected:
    void ReturnToPool() override;
};
