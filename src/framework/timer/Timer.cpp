/*
 * Routes the static tick calls to a pair of events held as a service of the current engine
 * context, so handlers added under one context are not called by ticks under another. Adding,
 * removing and raising each look the channels up afresh, so each needs a current context.
 */
#include "framework/timer/Timer.h"

#include "engine/core/Context.h"

namespace NorkCore {
namespace {

struct TimerChannels {
    TimerChannels() {
        // Added during construction, so the defaults come ahead of whatever handlers callers
        // append later.
        update.Add(Timer::Handler(&Timer::UpdateHandler));
        fixedStep.Add(Timer::Handler(&Timer::FixedStepHandler));
    }
    Timer::Channel update;
    Timer::Channel fixedStep;
};

TimerChannels& Channels() {
    return engine::Context::Current().Service<TimerChannels>();
}

}  // namespace

Timer::Channel& Timer::Update() {
    return Channels().update;
}
Timer::Channel& Timer::FixedStep() {
    return Channels().fixedStep;
}

void Timer::UpdateHandler(float) {}
void Timer::FixedStepHandler(float) {}

void Timer::AddUpdateEvent(Handler handler) {
    if (handler) Update().Add(std::move(handler));
}

void Timer::AddFixedStepEvent(Handler handler) {
    if (handler) FixedStep().Add(std::move(handler));
}

void Timer::RemoveUpdateEvent(const Handler& handler) {
    if (handler) Update().Remove(handler);
}

void Timer::RemoveFixedStepEvent(const Handler& handler) {
    if (handler) FixedStep().Remove(handler);
}

void Timer::OnUpdate(float deltaTime) {
    Update().Invoke(deltaTime);
}
void Timer::OnFixedStep(float fixedDeltaTime) {
    FixedStep().Invoke(fixedDeltaTime);
}

}  // namespace NorkCore
