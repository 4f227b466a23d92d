#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;
class Sequence;
/// A tween handle. It stays readable after the tween ends (`IsActive()` turns false), so a
/// finished or killed tween can still be asked about and killed again safely.
using TweenPtr = std::shared_ptr<Tween>;

/// How a looping tween starts each new cycle.
enum class LoopType {
    Restart,  ///< jump back to the start value
    Yoyo,     ///< play the previous cycle backwards
};

/// The timeline shared by value tweens and sequences: an optional delay, then `loops` cycles of
/// `duration` seconds with an easing, driven once a frame by the tween manager on game time or,
/// with `SetUpdate(true)`, on real time (so it runs while the time scale is 0). Start values are
/// read when the delay has passed. A finished tween calls its completion callback and, unless
/// auto-kill is off, leaves the manager.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// The easing of each cycle; `param` is the overshoot, amplitude or flash count.
    TweenPtr SetEase(Ease ease, float param = -1.0f);
    /// Seconds to wait before the first cycle.
    TweenPtr SetDelay(float seconds);
    /// Number of cycles; -1 loops forever.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: runs on unscaled (real) time, unaffected by the time scale.
    TweenPtr SetUpdate(bool unscaledTime);
    /// False keeps the tween (paused at its end) after it completes, so it can be restarted.
    TweenPtr SetAutoKill(bool autoKill);
    /// The identity `Tweens::Kill(target)` finds this tween by.
    TweenPtr SetTarget(const void* target);
    /// Ties the tween to a scene object or component: it is killed (without completing) once that
    /// object is gone, so it never writes into a destroyed object.
    TweenPtr SetLink(const Object* object);
    /// The end value is an offset from the start value.
    TweenPtr SetRelative(bool relative = true);
    TweenPtr OnStart(Callback fn);
    TweenPtr OnUpdate(Callback fn);
    /// Called at the end of every cycle.
    TweenPtr OnStepComplete(Callback fn);
    /// Called once when the last cycle ends (never for endless loops).
    TweenPtr OnComplete(Callback fn);
    /// Called when the tween leaves the manager, however it ends.
    TweenPtr OnKill(Callback fn);

    /// Stops the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    /// Jumps to the end of the last cycle (the end of the first for endless loops) and completes.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    /// From the start again (keeping the start values read the first time).
    void Restart(bool includeDelay = true);
    /// Back to the start value, paused.
    void Rewind();
    /// Puts the tween at `seconds` after its delay (cycles included).
    void Goto(float seconds, bool andPlay = false);

    /// Still managed (not killed and not auto-killed after completing).
    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    /// One cycle's length, or with `includeLoops` all cycles (infinity when endless).
    float Duration(bool includeLoops = true) const;
    /// Time since the delay ended.
    float Elapsed() const;
    int CompletedLoops() const { return _completedLoops; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    float Delay() const { return _delay; }
    bool IsUnscaled() const { return _unscaled; }
    bool IsRelative() const { return _relative; }
    bool IsAutoKill() const { return _autoKill; }
    Ease GetEase() const { return _ease; }
    const void* Target() const { return _target; }
    bool InSequence() const { return _sequence != nullptr; }

protected:
    explicit Tween(float duration);
    /// Reads start values (called once, when the delay has first passed).
    virtual void Startup() {}
    /// Shows the cycle at eased fraction `eased` (0 = start value, 1 = end value).
    virtual void Apply(float eased, int cycle) = 0;
    /// The eased fraction of linear fraction `t`.
    float Eased(float t) const { return EaseValue(_ease, t, _easeParam); }
    /// Called once when the tween leaves the manager.
    virtual void Killed() {}
    void SetDuration(float duration) { _duration = duration; }
    /// The manager of the current context (null when none: a tween made outside a run).
    static void Register(const TweenPtr& tween);

private:
    friend class TweenManager;
    friend class Sequence;

    /// Advances by `dt` seconds (driven by the manager or a parent sequence).
    void Advance(float dt);
    /// Shows the timeline at `elapsed` seconds since play began (delay included), running the
    /// callbacks of every boundary crossed going forward.
    void Render(float elapsed);
    bool LinkAlive() const;
    void JumpToEnd();
    void FinishKill();

    float _duration;
    float _delay = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    float _easeParam = -1.0f;
    bool _unscaled = false;
    bool _autoKill = true;
    bool _relative = false;
    const void* _target = nullptr;
    bool _linked = false;
    Ref<Object> _link;

    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;

    bool _active = true;
    bool _playing = true;
    bool _fresh = true;  // not yet advanced: its first frame starts it without consuming time
    bool _started = false;
    bool _complete = false;
    int _completedLoops = 0;
    float _elapsed = 0.0f;  // since play began, delay included
    Sequence* _sequence = nullptr;
};

}  // namespace engine
