#pragma once
#include "elements/props/PropEffect.h"

/// The attack prop on the snake's object: multiplies the snake's attack power by the row's value
/// at every pick-up (two pick-ups multiply twice) and puts the skill's attack power back at the end.
class ApProp : public PropEffect {
public:
    std::string_view TypeName() const override { return "ApProp"; }
    void StartProp() override;

    /// The attack skill's value, taken at each start.
    float ap = 0;

protected:
    void OnEnd() override;
};
