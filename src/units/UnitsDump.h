#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

/// The "units" section of the state dump: every active unit with its position, velocity and
/// running command (empty while none runs).
nlohmann::json DumpUnits(const engine::Scene& scene);
