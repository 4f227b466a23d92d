/*
 * Counts nowTime down from maxTime; a value of 0 or less means not running. The Start variants
 * refill it, and Update subtracts the step and then runs the callbacks in a fixed order: tick,
 * end, share. Starting with a maxTime of 0 runs nothing, since Update returns before it reaches a
 * callback.
 */
#include "screens/widgets/Countdown.h"

#include <algorithm>

#include "engine/time/Time.h"

Countdown::Countdown(float maxTime_, Callback method_, Callback updateMethod_, float targetPer_,
                     Callback perMethod_)
    : maxTime(maxTime_),
      targetPer(targetPer_),
      method(std::move(method_)),
      updateMethod(std::move(updateMethod_)),
      perMethod(std::move(perMethod_)) {}

void Countdown::Start(bool once) {
    isOnce = once;
    nowTime = maxTime;
    _isOver = false;
    _perDone = false;
}

void Countdown::Start(float newMaxTime, bool once) {
    maxTime = newMaxTime;
    Start(once);
}

void Countdown::StartImmediate(bool once) {
    if (method) method();
    Start(once);
}

void Countdown::StartNextLoop() {
    nowTime = maxTime;
    _perDone = false;
}

float Countdown::NowPer() const {
    if (maxTime <= 0.0f) return 1.0f;
    return std::clamp(1.0f - nowTime / maxTime, 0.0f, 1.0f);
}

void Countdown::Update() {
    Update(engine::Time::deltaTime());
}

void Countdown::Update(float deltaTime) {
    if (nowTime <= 0.0f) return;
    nowTime -= deltaTime;
    if (updateMethod) updateMethod();
    if (nowTime <= 0.0f) {
        // The refill precedes method, so a Start or Stop made inside method is not overwritten.
        if (!isOnce) {
            nowTime = maxTime;
            _perDone = false;
        }
        _isOver = true;
        if (method) method();
    }
    // With maxTime 10 and targetPer 0.5, this fires on the first tick that leaves nowTime below 5.
    if (perMethod && !_perDone && NowPer() > targetPer) {
        _perDone = true;
        perMethod();
    }
}
