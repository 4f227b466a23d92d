/*
 * Looks for the ground under a falling object by casting a ray straight down, as far as the object
 * falls in this step plus a fixed margin.
 */
#include "elements/movement/GroundProbe.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"

namespace MovementTrack {

namespace {
constexpr float kGroundProbeExtra = 0.85f;
}  // namespace

const engine::RaycastHit* GroundBelow(engine::Vector3 position, float speed, float dt,
                                      std::array<engine::RaycastHit, 3>& cache) {
    if (speed >= 0) return nullptr;
    // At speed -7 and a step of 0.02 the ray is 0.14 + 0.85 = 0.99 long.
    int n = engine::Physics::RaycastNonAlloc(position, engine::Vector3::down(), cache,
                                             std::fabs(speed * dt) + kGroundProbeExtra,
                                             1u << engine::LayerMask::GroundElement);
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& hit = cache[static_cast<std::size_t>(i)];
        // The result points into the caller's `cache`, so it holds only until that array is used
        // again.
        if (hit.collider && hit.collider->CompareTag("Ground")) return &hit;
    }
    return nullptr;
}

}  // namespace MovementTrack
