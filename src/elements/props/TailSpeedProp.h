#pragma once
#include "elements/props/PropEffect.h"

/// The tail prop on the snake's object: the snake folds back at the row's speed while it runs,
/// at the tail speed skill's value again at the end.
class TailSpeedProp : public PropEffect {
public:
    std::string_view TypeName() const override { return "TailSpeedProp"; }
    void StartProp() override;

    /// The tail speed skill's value, taken at each start.
    float tailSpeed = 0;

protected:
    void OnEnd() override;
};
