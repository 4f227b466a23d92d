/*
 * Sends a cut-off body wandering. Entering the state picks a random heading, corrects it if a
 * fence is close, and only then enables the movement component with freshly drawn timings. Leaving
 * the state disables that component but keeps it on the object, so a later cut finds it and reuses
 * it.
 */
#include "snake/SnakeBodyStateHit.h"

#include <array>

#include "elements/movement/MovementRoundAndLine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "snake/SnakeBody.h"

void SnakeBodyStateHit::EnterState() {
    SnakeBody* b = body();
    engine::Transform* t = bodyTransform();
    if (!b || !t) return;
    _movementLine = b->GetComponent<MovementTrack::MovementRoundAndLine>();
    engine::Vector3 euler = t->localEulerAngles();
    euler.y = static_cast<float>(engine::Random::Range(0, 360));
    t->SetLocalEulerAngles(euler);
    // Has to follow the random yaw, since it reads the forward direction and may replace it.
    CheckWall();
    if (!_movementLine) _movementLine = &b->gameObject().AddComponent<MovementTrack::MovementRoundAndLine>();
    MovementTrack::MovementRoundAndLine& m = *_movementLine;
    m.Speed = b->GetHitSpeed();
    m.AngleContinueTime = engine::Random::Range(3.0f, 8.0f);
    m.LineContinueTime = engine::Random::Range(5.0f, 7.0f);
    m.AngleSpeed = engine::Random::Range(40.0f, 90.0f);
    m.SetEnabled(true);
}

void SnakeBodyStateHit::LeaveState() {
    if (MovementTrack::MovementRoundAndLine* m = _movementLine.Get()) m->SetEnabled(false);
}

// Looks for a fence within 1.5 units, then sweeps a sphere along the heading over one fixed step
// of travel to get a surface normal to reflect from.
void SnakeBodyStateHit::CheckWall() {
    SnakeBody* b = body();
    engine::Transform* t = bodyTransform();
    std::array<engine::Collider*, 4> near{};
    int count =
        engine::Physics::OverlapSphereNonAlloc(t->position(), 1.5f, near, 1u << engine::LayerMask::Wall);
    for (int i = 0; i < count; ++i) {
        // The Wall layer can hold other objects too; only those tagged Fence change the heading.
        if (!near[static_cast<std::size_t>(i)]->CompareTag(engine::Tags::Fence)) continue;
        engine::Vector3 forward = t->forward();
        std::array<engine::RaycastHit, 8> hits{};
        float reach = b->GetSpeed() * engine::Time::fixedDeltaTime();
        int n = engine::Physics::SphereCastNonAlloc(t->position(), 1.0f, forward, hits, reach);
        const engine::RaycastHit* fence = nullptr;
        for (int k = 0; k < n && !fence; ++k) {
            const engine::RaycastHit& h = hits[static_cast<std::size_t>(k)];
            if (h.collider && h.collider->CompareTag(engine::Tags::Fence)) fence = &h;
        }
        engine::Vector3 turned;
        if (fence) {
            engine::Vector3 normal = engine::Vector3{fence->normal.x, 0, fence->normal.z}.normalized();
            // Reflection is done on the ground plane and the vertical part is kept. Example:
            // forward (0.6, 0, 0.8) against normal (0, 0, -1) gives (0.6, 0, -0.8).
            engine::Vector3 flat = engine::Vector3::Reflect({forward.x, 0, forward.z}, normal);
            turned = {flat.x, forward.y, flat.z};
        } else {
            turned = {-forward.x, forward.y, -forward.z};
        }
        // A heading with almost no length has no direction to face, so the present one is kept.
        if (turned.sqrMagnitude() > 1e-12f) t->SetForward(turned);
        return;  // only the first fence counts
    }
}
