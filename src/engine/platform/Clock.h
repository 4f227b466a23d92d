#pragma once
#include <chrono>

namespace engine {

/// A local wall-clock moment to the second, with no time zone attached: what the device's clock
/// shows. Differences between two of them are wall-clock differences.
using LocalTime = std::chrono::local_seconds;

/// The source of "now" for everything that stores or compares local times; tests inject a
/// ManualClock to move time.
class Clock {
public:
    virtual ~Clock() = default;
    /// The current local date and time.
    virtual LocalTime Now() const = 0;
};

}  // namespace engine
