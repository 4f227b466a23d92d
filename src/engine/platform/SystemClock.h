#pragma once
#include <memory>

#include "engine/platform/Clock.h"

namespace engine {

/// The device's local clock (the process time zone, as localtime_r sees it).
class SystemClock final : public Clock {
public:
    LocalTime Now() const override;
    /// A process-wide instance for code that is not handed a clock.
    static std::shared_ptr<Clock> Shared();
};

}  // namespace engine
