/*
 * Counts a delay down on timer ticks and then calls its callback, keeping the working state in a
 * shared object apart from the handle. Starting subscribes a handler that refers to the state
 * weakly and enters the state in a registry held by the engine context; stopping undoes both. A
 * tick either subtracts its elapsed time or, once nothing is left, runs the callback and stops.
 */
#include "framework/timer/TimerDelay.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Context.h"
#include "framework/timer/Timer.h"

namespace NorkCore {

struct TimerDelay::State : std::enable_shared_from_this<TimerDelay::State> {
    float delayTime = 0.0f;
    Callback callback;
    ParamList params;
    float leftTime = 0.0f;
    bool isStart = false;
    bool useUpdate = true;
    // Every start subscribes a fresh handler; a tick from an older subscription (still in the
    // channel's snapshot of a tick in progress) is ignored, so a stopped delay never fires.
    unsigned generation = 0;
    Timer::Handler handler;

    void Start();
    void Stop();
    void Tick(unsigned gen, float elapsed);
};

namespace {

/// The channels keep running delays alive, so a detached delay still fires.
struct RunningDelays {
    std::unordered_map<const TimerDelay::State*, std::shared_ptr<TimerDelay::State>> states;
};

}  // namespace

void TimerDelay::State::Start() {
    if (isStart) return;
    isStart = true;
    leftTime = delayTime;
    ++generation;
    // The state stores this handler, so capturing a strong reference would make the state own
    // itself and never be freed.
    std::weak_ptr<State> weak = weak_from_this();
    const unsigned gen = generation;
    handler = Timer::Handler([weak, gen](float elapsed) {
        if (auto s = weak.lock()) s->Tick(gen, elapsed);
    });
    auto& ctx = engine::Context::Current();
    ctx.Service<RunningDelays>().states[this] = shared_from_this();
    if (useUpdate) {
        Timer::AddUpdateEvent(handler);
    } else {
        Timer::AddFixedStepEvent(handler);
    }
}

void TimerDelay::State::Stop() {
    isStart = false;
    // A delay can outlive the context; with none current there is no channel or registry to reach,
    // so just the stored handler is dropped.
    if (!handler || !engine::Context::HasCurrent()) {
        handler = {};
        return;
    }
    Timer::Handler old = std::move(handler);
    handler = {};
    if (useUpdate) {
        Timer::RemoveUpdateEvent(old);
    } else {
        Timer::RemoveFixedStepEvent(old);
    }
    if (auto* running = engine::Context::Current().FindService<RunningDelays>()) {
        // Keep this state alive until Stop returns, even when the registry held the last reference.
        auto it = running->states.find(this);
        if (it != running->states.end()) {
            auto keep = std::move(it->second);
            running->states.erase(it);
        }
    }
}

void TimerDelay::State::Tick(unsigned gen, float elapsed) {
    if (!isStart || gen != generation) return;
    // Tested before subtracting: a delay of 1.0 with ticks of 0.5 goes to 0.5, then 0, and fires
    // on the third tick. Time beyond zero is discarded.
    if (leftTime <= 0.0f) {
        // The callback may destroy the handle and Stop clears the registry entry, so this
        // reference holds the state until both are done.
        auto keep = shared_from_this();
        leftTime = 0.0f;
        if (callback) {
            Callback cb = callback;  // the callback may Reset this delay
            cb();
        }
        // Runs after the callback, so the delay still counts as started while the callback
        // executes.
        Stop();
        return;
    }
    leftTime -= elapsed;
}

TimerDelay::TimerDelay(float delayTime, Callback callback, bool useUpdate, ParamList params)
    : _state(std::make_shared<State>()) {
    // A negative delay becomes 0 and fires on the first tick after the start.
    _state->delayTime = std::max(0.0f, delayTime);
    _state->callback = std::move(callback);
    _state->params = std::move(params);
    _state->useUpdate = useUpdate;
}

TimerDelay::~TimerDelay() {
    if (_state) _state->Stop();
}

TimerDelay& TimerDelay::operator=(TimerDelay&& other) noexcept {
    if (this != &other) {
        // Letting go of the old state is not enough: while running, it is also held by the
        // registry and would go on to fire.
        if (_state) _state->Stop();
        _state = std::move(other._state);
    }
    return *this;
}

// Needs a handle that still has its state. After Detach or a move the pointer is null, and only
// destruction, assignment and Detach allow for that.
void TimerDelay::StartDelay() {
    _state->Start();
}
void TimerDelay::Stop() {
    _state->Stop();
}

void TimerDelay::Reset(float delayTime, Callback callback, ParamList params) {
    _state->Stop();
    _state->delayTime = std::max(0.0f, delayTime);
    _state->callback = std::move(callback);
    _state->params = std::move(params);
}

void TimerDelay::Exec() const {
    if (_state->callback) _state->callback();
}

void TimerDelay::Detach() {
    // A running state lives on through the registry; an idle one has no other owner and is freed
    // here.
    _state.reset();
}

float TimerDelay::DelayTime() const {
    return _state->delayTime;
}
const TimerDelay::ParamList& TimerDelay::Params() const {
    return _state->params;
}
float TimerDelay::LeftTime() const {
    return _state->leftTime;
}
bool TimerDelay::IsStart() const {
    return _state->isStart;
}
bool TimerDelay::UsesUpdate() const {
    return _state->useUpdate;
}

}  // namespace NorkCore
