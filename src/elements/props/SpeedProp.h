#pragma once
#include "elements/props/PropEffect.h"

/// The speed prop on the snake's object: the snake's base speed factor is the row's value while
/// it runs, the speed skill's value again at the end.
class SpeedProp : public PropEffect {
public:
    std::string_view TypeName() const override { return "SpeedProp"; }
    void StartProp() override;

    /// The base factor while the effect runs.
    float speed = 0;

protected:
    void OnEnd() override;
};
