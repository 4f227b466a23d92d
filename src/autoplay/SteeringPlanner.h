#pragma once
#include <optional>

#include "PlayerView.h"
#include "engine/math/Vector2.h"

namespace autoplay {

/// Decides where to push the joystick from one glance at the arena. Its order of wants: out of
/// a coming lightning strike, the gate once it is open, a tight loop when germs hang on the
/// snake, stars lying near, a loop around the nearest free germ (circling it until the head
/// meets its own body), props, then a patrol round the arena.
class SteeringPlanner {
public:
    /// What the planner is doing, for the demo's and the tests' eyes.
    enum class Goal { None, Dodge, Gate, Pickup, Loop, Patrol };

    /// The joystick deflection (x right, y up = world +z), or nothing when there is no head.
    std::optional<engine::Vector2> Steer(const SceneGlance& g);
    Goal goal() const { return _goal; }

    /// Radius of the circle driven round a germ: small enough that the body closes it.
    static constexpr float kLoopRadius = 1.2f;

private:
    engine::Vector3 Orbit(const SceneGlance& g, engine::Vector3 centre, float radius);
    engine::Vector3 AwayFromFences(const SceneGlance& g, engine::Vector3 want) const;

    Goal _goal = Goal::None;
    /// Turning sense of the current loop: +1 anticlockwise seen from above, -1 clockwise.
    float _spin = 1.0f;
    std::optional<engine::Vector3> _loopCentre;
    /// Seconds the current circle for biters has been driven.
    std::optional<double> _biteLoopSince;
    int _lastPatches = 0;
};

}  // namespace autoplay
