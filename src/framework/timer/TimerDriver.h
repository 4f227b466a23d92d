#pragma once
#include "engine/core/Context.h"

namespace NorkCore {

/// Pumps the `Timer` channels from the frame loop while it lives: the fixed-step channel once per
/// fixed step with the fixed step length (game time, so it stops at time scale 0), the per-frame
/// channel once per frame, after the components' Update, with the frame's unscaled time. The
/// application root's controller owns one.
class TimerDriver {
public:
    explicit TimerDriver(engine::Context& context);
    ~TimerDriver();
    TimerDriver(const TimerDriver&) = delete;
    TimerDriver& operator=(const TimerDriver&) = delete;

private:
    engine::Context& _context;
    engine::Context::HookId _fixedHook = 0;
    engine::Context::HookId _updateHook = 0;
};

}  // namespace NorkCore
