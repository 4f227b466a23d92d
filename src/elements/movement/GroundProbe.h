#pragma once
#include <array>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace MovementTrack {

/// Height above the ground at which a dropped star or prop token rests.
inline constexpr float kGroundRestHeight = 0.86f;

/// Where a falling thing at `position`, moving down at `speed` (negative) for `dt`, meets the
/// arena's "Ground" this step; null while it is rising or still clear of the ground. The probe
/// reaches a little past the step's fall so a token never sinks through between two steps.
const engine::RaycastHit* GroundBelow(engine::Vector3 position, float speed, float dt,
                                      std::array<engine::RaycastHit, 3>& cache);

}  // namespace MovementTrack
