#pragma once
#include <chrono>
#include <memory>

#include "engine/platform/ManualClock.h"

namespace loopsnake {

/// The local clock of a reproducible run: it starts at a fixed moment and follows the run's
/// real time, plus whatever a waiting player skipped (the autopilot waiting for energy).
struct SimulatedClock {
    std::shared_ptr<engine::ManualClock> clock;
    engine::LocalTime start;
    std::chrono::seconds skipped{0};
};

}  // namespace loopsnake
