#pragma once
#include "elements/movement/MovementComponent.h"

namespace MovementTrack {

/// Moves straight ahead and bounces off the fence.
class MovementLine : public MovementComponent {
public:
    std::string_view TypeName() const override { return "MovementLine"; }
    void FixedUpdate() override;

    float Speed = 0;
};

}  // namespace MovementTrack
