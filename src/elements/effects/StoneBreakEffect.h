#pragma once
#include "elements/effects/TimedEffect.h"

/// The burst of a broken stone.
class StoneBreakEffect : public TimedEffect {
public:
    std::string_view TypeName() const override { return "StoneBreakEffect"; }
    /// Starts at `position`.
    void Init(engine::Vector3 position);
    void OnStoneBreakDestroy();

protected:
    void ReturnToPool() override;
};
