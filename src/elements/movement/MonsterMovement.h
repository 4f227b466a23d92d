#pragma once
#include <cstdint>

#include "elements/movement/MovementComponent.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace MovementTrack {

/// Alternates between circling the arena centre under a pull force and coasting.
class MonsterMovement : public MovementComponent {
public:
    std::string_view TypeName() const override { return "MonsterMovement"; }
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    /// Back to the circling phase with a zero clock.
    void Restore();

    float Speed = 10;
    float AngleContinueTime = 6;
    float LineContinueTime = 3.5f;
    /// Circling radius; must not be 0.
    float R = 1;
    /// Pull strength, Speed^2 / R.
    float omga = 0;

    std::int32_t Step() const { return _step; }

private:
    float _currentTime = 0;
    std::int32_t _step = 0;
    engine::Vector3 _center;
    engine::Ref<engine::Rigidbody> _body;
};

}  // namespace MovementTrack
