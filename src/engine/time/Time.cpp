/*
 * Answers clock queries from the TimeState of the current context. Each accessor looks that state
 * up anew through State(), so nothing is cached here and the answers follow a change of context.
 */
#include "engine/time/Time.h"

#include "engine/core/Context.h"

namespace engine {

TimeState& Time::State() {
    return Context::Current().time();
}

float Time::deltaTime() {
    const auto& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    const auto& s = State();
    // Inside a fixed step this returns the same step as deltaTime(), with no correction for the
    // time scale.
    return s.inFixedStep ? s.fixedDeltaTime : s.unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::time() {
    // The clock is kept as a double and narrowed only here; a float loses fine steps as the time
    // grows, so long-running sums should use timeAsDouble().
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    const auto& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -0.5 stops game time instead of reversing it.
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}
long Time::frameCount() {
    return State().frameCount;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
int Time::vSyncCount() {
    return State().vSyncCount;
}
void Time::SetVSyncCount(int count) {
    State().vSyncCount = count;
}

}  // namespace engine
