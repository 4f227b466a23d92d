/*
 * Each physics step sweeps a sphere along the path ahead, turns the object if the sweep meets the
 * fence, then moves it by one step.
 */
#include "elements/movement/MovementLine.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace MovementTrack {

void MovementLine::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform& t = transform();
    engine::Vector3 forward = t.forward().normalized();
    // The sweep is as long as this step's travel, so at Speed 10 and a step of 0.02 it looks 0.2
    // ahead.
    for (const engine::RaycastHit& hit : engine::Physics::SphereCastAll(
             t.position(), 1.0f, forward, Speed * dt, engine::Physics::AllLayers)) {
        if (!hit.collider || !hit.collider->CompareTag("Fence")) continue;
        engine::Vector3 mirrored = engine::Vector3::Reflect(forward, hit.normal);
        // Keeps the new heading level even when the fence's normal is tilted.
        mirrored.y = 0;
        if (mirrored.sqrMagnitude() > 1e-8f) {
            forward = mirrored.normalized();
            t.SetForward(forward);
        }
        // One bounce per step; a second fence hit would mirror the heading again.
        break;
    }
    t.SetPosition(t.position() + forward * Speed * dt);
}

}  // namespace MovementTrack
