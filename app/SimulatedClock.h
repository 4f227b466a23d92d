#pragma once
#include <chrono>
#include <memory>

#include "engine/platform/ManualClock.h"

namespace loopsnake {

/// The local clock of a reproducible run: it starts at a fixed moment and follows the run's
/// stepped real time.
struct SimulatedClock {
    std::shared_ptr<engine::ManualClock> clock;
    engine::LocalTime start;
};

}  // namespace loopsnake
