#pragma once
#include <array>
#include <cstdint>

#include "elements/movement/MovementComponent.h"

namespace engine {
class Collider;
}

namespace MovementTrack {

/// Wanders in alternating arcs and straight runs and bounces off the arena fence (loose snake
/// bodies use it).
class MovementRoundAndLine : public MovementComponent {
public:
    std::string_view TypeName() const override { return "MovementRoundAndLine"; }
    void Awake() override;
    void FixedUpdate() override;
    /// Back to the arc phase with a zero clock.
    void Restore();

    /// Turning sense, 1 or -1; 0 draws one of the two at creation.
    std::int32_t AngleDirection = 0;
    float Speed = 10;
    float AngleSpeed = 80;
    float AngleContinueTime = 6;
    float LineContinueTime = 3.5f;

    std::int32_t CurrentDirection() const { return _currentDirection; }
    /// 0 arc, 1 straight.
    std::int32_t Step() const { return _step; }
    float CurrentTime() const { return _currentTime; }

private:
    void Move(float dt);
    float _currentTime = 0;
    std::int32_t _currentDirection = 1;
    std::int32_t _step = 0;
    std::array<engine::Collider*, 2> _colliders{};
};

}  // namespace MovementTrack
