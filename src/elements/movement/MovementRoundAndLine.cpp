/*
 * Steers an object by its transform, alternating timed arcs and straight runs. Each physics step
 * first checks for a nearby fence, which can turn the object and force a straight run, and then
 * advances the current phase. `_step` selects the phase and `_currentTime` is its clock; both
 * start over at each change.
 */
#include "elements/movement/MovementRoundAndLine.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/time/Time.h"

namespace MovementTrack {

namespace {
constexpr float kFenceProbeRadius = 1.1f;
constexpr float kFenceRayLength = 10.0f;
}  // namespace

void MovementRoundAndLine::Awake() {
    MovementComponent::Awake();
    // A fixed direction is taken as it is; with 0 the draw gives -1 or 1, and it holds for the
    // component's life.
    _currentDirection = AngleDirection != 0 ? AngleDirection : (engine::Random::Range(0, 2) == 0 ? -1 : 1);
}

void MovementRoundAndLine::Restore() {
    _step = 0;
    _currentTime = 0;
}

void MovementRoundAndLine::Move(float dt) {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.forward().normalized() * Speed * dt);
}

void MovementRoundAndLine::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform& t = transform();
    const std::uint32_t wall = 1u << engine::LayerMask::Wall;

    // The overlap only tells that a fence is near; the ray below supplies the surface normal
    // needed for the reflection.
    int n = engine::Physics::OverlapSphereNonAlloc(t.position(), kFenceProbeRadius, _colliders, wall);
    for (int i = 0; i < n; ++i) {
        if (!_colliders[static_cast<std::size_t>(i)]->CompareTag("Fence")) continue;
        auto hits = engine::Physics::RaycastAll(t.position(), t.forward(), kFenceRayLength, wall);
        // The fence may be beside or behind the object, where the forward ray misses it; the
        // heading then stays as it is.
        if (hits.empty()) continue;
        engine::Vector3 mirrored = engine::Vector3::Reflect(t.forward(), hits.front().normal);
        mirrored.y = 0;
        if (mirrored.sqrMagnitude() > 1e-8f) t.SetForward(mirrored.normalized());
        // A straight run with a fresh clock carries the object away from the fence; an arc could
        // turn it straight back.
        _step = 1;
        _currentTime = 0;
        break;
    }

    if (_step == 1) {
        if (_currentTime >= LineContinueTime) {
            _step = 0;
            _currentTime = 0;
            // The step that changes phase does not move the object.
            return;
        }
        Move(dt);
    } else {
        if (_currentTime >= AngleContinueTime) {
            _step = 1;
            _currentTime = 0;
            return;
        }
        // Turns before moving, so the step follows the new heading. At AngleSpeed 80 and a step of
        // 0.02 that is 1.6 degrees, or 480 degrees over a 6 second arc.
        t.Rotate({0, AngleSpeed * dt * static_cast<float>(_currentDirection), 0}, engine::Space::World);
        Move(dt);
    }
    _currentTime += dt;
}

}  // namespace MovementTrack
