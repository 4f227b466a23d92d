#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace MovementTrack {

/// Throws a star out of a dead monster, lets it bounce on the ground until it rests, then draws
/// it to the snake's head while the head is within the coin pick-up range.
class StarFallComponent : public engine::Component {
public:
    std::string_view TypeName() const override { return "StarFallComponent"; }
    void FixedUpdate() override;
    /// Starts a throw from `initPos` drifting along `shootDirection`.
    void StartFall(engine::Vector3 initPos, engine::Vector3 shootDirection);
    /// The attraction radius: 0 until the star rests, then the range prop's value while it is
    /// active, else the pick-up range of the player's skill level.
    float Range();

    bool IsStart() const { return _isStart; }
    bool IsStop() const { return _isStop; }
    bool IsShootMove() const { return _shootMove; }
    float CurrentSpeed() const { return _currentSpeed; }

    float Acc = -14;
    std::int32_t index = 0;
    float InitSpeed = 7;
    float Rangspeed = 4.5f;
    float Reduction = 3.6f;
    float ShootSpeed = 1;
    /// The snake's head; found on the stage's snake on first use when not set.
    engine::Ref<engine::GameObject> snakeHeadGo;

private:
    void Attract(float dt);
    std::array<engine::RaycastHit, 3> _cacheColliders{};
    float _currentSpeed = 0;
    bool _isStart = false;
    bool _isStop = false;
    engine::Vector3 _shootDirection;
    bool _shootMove = false;
};

}  // namespace MovementTrack
