#pragma once
#include "engine/platform/Clock.h"

namespace engine {

/// A clock that stands still until told to move (tests, replays).
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalTime start) : _now(start) {}

    LocalTime Now() const override { return _now; }
    /// Jumps to a moment.
    void Set(LocalTime t) { _now = t; }
    /// Moves forward (or back, with a negative span).
    void Advance(std::chrono::seconds span) { _now += span; }

private:
    LocalTime _now;
};

}  // namespace engine
