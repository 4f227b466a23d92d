/*
 * Implements the timeline that value tweens and sequences share. Advance adds frame time and hands
 * over to Render, which turns elapsed seconds into a cycle and an eased fraction, calls Apply,
 * then runs the callbacks for boundaries crossed. Goto and JumpToEnd use Render too, so jumps and
 * normal play follow the same rules. Callbacks may kill the tween at nearly any point, so
 * `_active` is tested again after them, and FinishKill is the one place here that ends a tween.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Context.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// Frame times summed in float fall a hair short of exact ends; within this a tween is at its end.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

Tween::Tween(float duration) : _duration(duration < 0.0f ? 0.0f : duration) {}

void Tween::Register(const TweenPtr& tween) {
    // Without a current context the tween joins no manager, so no frame advances it; Goto,
    // Complete and Kill still work on it.
    if (Context::HasCurrent()) TweenManager::Instance().Add(tween);
}

TweenPtr Tween::SetEase(Ease ease, float param) {
    _ease = ease;
    _easeParam = param;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    _delay = seconds < 0.0f ? 0.0f : seconds;
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1 and 0 becomes 1, so a finite tween has a last cycle, `_loops -
    // 1`, that is never negative.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return shared_from_this();
}
TweenPtr Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const void* target) {
    _target = target;
    return shared_from_this();
}
TweenPtr Tween::SetLink(const Object* object) {
    // The flag separates a tween that was never linked from one whose object has gone; the handle
    // is empty in both cases. Passing null removes the link.
    _linked = object != nullptr;
    _link = Ref<Object>(const_cast<Object*>(object));
    return shared_from_this();
}
TweenPtr Tween::SetRelative(bool relative) {
    _relative = relative;
    return shared_from_this();
}
TweenPtr Tween::OnStart(Callback fn) {
    _onStart = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback fn) {
    _onUpdate = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback fn) {
    _onStepComplete = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback fn) {
    _onComplete = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback fn) {
    _onKill = std::move(fn);
    return shared_from_this();
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return _duration;
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _duration * static_cast<float>(_loops);
}

float Tween::Elapsed() const {
    return _elapsed > _delay ? _elapsed - _delay : 0.0f;
}

bool Tween::LinkAlive() const {
    return !_linked || static_cast<bool>(_link);
}

void Tween::Advance(float dt) {
    if (!_active || !_playing) return;
    if (_complete) return;
    Render(_elapsed + dt);
}

void Tween::Render(float elapsed) {
    auto keep = shared_from_this();  // a callback may drop the last outside handle
    const float previous = _elapsed;
    _elapsed = elapsed < 0.0f ? 0.0f : elapsed;
    // With delay 1, duration 2 and 3 loops, elapsed 4.5 gives pos 3.5, cycle 1 and frac 0.75;
    // under Yoyo that odd cycle is shown at 0.25.
    const float pos = _elapsed - _delay;
    if (pos < 0.0f) {
        // Going back into the delay shows the start value, but only after Startup has read one.
        if (_started && previous > _elapsed) Apply(Eased(0.0f), 0);
        return;
    }
    if (!_started) {
        _started = true;
        Startup();
        if (_onStart) _onStart();
        if (!_active) return;
    }

    // Infinite for endless loops, so the end test below can't succeed for them.
    const float total = Duration(true);
    int cycle;
    float frac;
    bool finished;
    if (_duration <= 0.0f) {
        // A zero-length tween completes on its first frame; endless ones show their end value.
        finished = _loops >= 0;
        cycle = _loops > 0 ? _loops - 1 : 0;
        frac = 1.0f;
    } else if (pos >= total - kEndTolerance) {
        finished = true;
        cycle = _loops - 1;
        frac = 1.0f;
    } else {
        finished = false;
        cycle = static_cast<int>(std::floor(pos / _duration));
        frac = (pos - static_cast<float>(cycle) * _duration) / _duration;
    }
    // Odd cycles run backwards, so a Yoyo tween with 2 loops finishes on its start value.
    const bool backwards = _loopType == LoopType::Yoyo && cycle % 2 == 1;
    Apply(Eased(backwards ? 1.0f - frac : frac), cycle);
    if (_onUpdate) _onUpdate();

    const int loopsDone = finished ? (_loops > 0 ? _loops : 1) : cycle;
    const bool wasComplete = _complete;
    if (loopsDone < _completedLoops || elapsed < previous) {
        // Moved back in time (sequence restart, Goto): forget boundaries that now lie ahead.
        _completedLoops = loopsDone;
        _complete = finished;
        return;
    }
    // One large step can cross several boundaries, and each gets its call: with 0.5 s cycles,
    // going from 0.4 to 1.6 in a longer tween calls it three times, though Apply ran once.
    while (_completedLoops < loopsDone) {
        ++_completedLoops;
        if (_onStepComplete) _onStepComplete();
        if (!_active) return;
    }
    if (finished && !wasComplete) {
        _complete = true;
        if (_onComplete) _onComplete();
        // A child of a sequence is not killed here even with auto-kill on.
        if (_active && _autoKill && _sequence == nullptr) FinishKill();
    }
}

void Tween::JumpToEnd() {
    if (_complete) return;
    if (_loops >= 0) {
        const bool autoKill = _autoKill;
        _autoKill = false;  // the caller decides whether the tween leaves
        // Lands exactly on the end: delay 1, duration 2 and 3 loops render at 7. Endless tweens
        // have no such point and take the path below, which shows the end of the first cycle.
        Render(_delay + Duration(true));
        _autoKill = autoKill;
        return;
    }
    if (!_started) {
        _started = true;
        Startup();
        if (_onStart) _onStart();
    }
    Apply(Eased(1.0f), 0);
    _complete = true;
    if (_onComplete) _onComplete();
}

void Tween::Kill(bool complete) {
    if (!_active) return;
    auto keep = shared_from_this();
    if (complete) JumpToEnd();
    FinishKill();
}

void Tween::FinishKill() {
    if (!_active) return;
    // Cleared before the callbacks so that a Kill made from inside them returns at once. The
    // manager's entry stays until its next Update sweeps it out.
    _active = false;
    _playing = false;
    Killed();
    if (_onKill) {
        // Moved to a local so it runs at most once and stays alive while running, even if the
        // callback replaces `_onKill`.
        auto fn = std::move(_onKill);
        fn();
    }
}

void Tween::Complete() {
    if (!_active || _complete) return;
    auto keep = shared_from_this();
    JumpToEnd();
    if (_active && _autoKill && _sequence == nullptr) FinishKill();
}

void Tween::Pause() {
    _playing = false;
}

void Tween::Play() {
    if (_active) _playing = true;
}

void Tween::TogglePause() {
    if (_playing)
        Pause();
    else
        Play();
}

void Tween::Restart(bool includeDelay) {
    if (!_active) return;
    _complete = false;
    _completedLoops = 0;
    _playing = true;
    // `_started` stays set, so Startup and OnStart don't run again and the first start values are
    // reused.
    if (_started) Apply(Eased(0.0f), 0);
    _elapsed = includeDelay ? 0.0f : _delay;
    if (!includeDelay) Render(_elapsed);
}

void Tween::Rewind() {
    if (!_active) return;
    _playing = false;
    _complete = false;
    _completedLoops = 0;
    if (_started) Apply(Eased(0.0f), 0);
    _elapsed = 0.0f;
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!_active) return;
    // Otherwise the next Update would still treat the tween as new and give it zero time.
    _fresh = false;
    // This can complete and auto-kill the tween; Play then leaves it stopped.
    Render(_delay + (seconds < 0.0f ? 0.0f : seconds));
    if (andPlay)
        Play();
    else
        Pause();
}

}  // namespace engine
