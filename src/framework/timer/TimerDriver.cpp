/*
 * Connects the engine's frame hooks to the timer channels from construction until destruction.
 */
#include "framework/timer/TimerDriver.h"

#include "framework/timer/Timer.h"

namespace NorkCore {

TimerDriver::TimerDriver(engine::Context& context) : _context(context) {
    // Both hooks hold the context by reference and read the time when they run; the destructor
    // also uses it, so the context must outlive this object.
    _fixedHook = context.AddFrameHook(engine::FramePhase::FixedStep, 0,
                                      [&context] { Timer::OnFixedStep(context.time().fixedDeltaTime); });
    _updateHook = context.AddFrameHook(engine::FramePhase::Update, 0,
                                       [&context] { Timer::OnUpdate(context.time().unscaledDeltaTime); });
}

TimerDriver::~TimerDriver() {
    _context.RemoveFrameHook(_fixedHook);
    _context.RemoveFrameHook(_updateHook);
}

}  // namespace NorkCore
