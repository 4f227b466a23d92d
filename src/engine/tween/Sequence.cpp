/*
 * Plays child tweens on one shared timeline. The adding methods go through Adopt, which takes a
 * tween over, records its start and stretches the duration; intervals only stretch it. While
 * playing, Apply turns the sequence's progress into seconds and renders each child at its own
 * offset, and Killed ends the children too.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

/// A zero-length step that only runs its completion callback.
class CallbackStep : public Tween {
public:
    CallbackStep() : Tween(0.0f) {}
    // The step is not registered, because the sequence that adopts it will drive it.
    static TweenPtr Make(Callback fn) {
        auto t = std::shared_ptr<CallbackStep>(new CallbackStep());
        t->OnComplete(std::move(fn));
        return t;
    }

protected:
    void Apply(float, int) override {}
};

}  // namespace

Sequence::Sequence() : Tween(0.0f) {
    // Apply scales the eased value to timeline seconds, so any other ease would warp the timing of
    // all children.
    _ease = Ease::Linear;
}

std::shared_ptr<Sequence> Sequence::Create() {
    std::shared_ptr<Sequence> s(new Sequence());
    Register(s);
    return s;
}

void Sequence::Adopt(const TweenPtr& tween, float start) {
    // A null or inactive tween is skipped without a message, and the chain of calls goes on.
    if (!tween || !tween->IsActive()) return;
    ENGINE_ASSERT(tween.get() != this && tween->_sequence == nullptr, "a tween can be in one sequence only");
    if (tween->_loops < 0) {
        Log::Warning("an endless tween was added to a sequence; it plays one cycle there");
        // The timeline needs a finite end, which an endless child could not supply.
        tween->_loops = 1;
    }
    tween->_sequence = this;
    tween->_fresh = false;
    tween->_unscaled = IsUnscaled();
    _children.push_back({tween, start});
    _lastStart = start;
    // The duration only grows: a start of 2, a delay of 0.5 and a full length of 3 end at 5.5,
    // while a child ending earlier changes nothing.
    const float end = start + tween->_delay + tween->Duration(true);
    if (end > Duration(false)) SetDuration(end);
}

std::shared_ptr<Sequence> Sequence::Append(const TweenPtr& tween) {
    Adopt(tween, Duration(false));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Join(const TweenPtr& tween) {
    Adopt(tween, _lastStart);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Insert(float seconds, const TweenPtr& tween) {
    Adopt(tween, std::max(0.0f, seconds));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    // Leaves _lastStart alone, so a Join after an interval still lines up with the tween before
    // it.
    SetDuration(Duration(false) + std::max(0.0f, seconds));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Callback fn) {
    return InsertCallback(Duration(false), std::move(fn));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float seconds, Callback fn) {
    // Adopt overwrites _lastStart; restoring it lets a later Join line up with the last real
    // tween, not with the callback.
    const float keep = _lastStart;
    Adopt(CallbackStep::Make(std::move(fn)), std::max(0.0f, seconds));
    _lastStart = keep;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::Apply(float eased, int) {
    const float local = eased * Duration(false);
    // An unchanged position counts as forward.
    const bool forward = local >= _lastLocal;
    _lastLocal = local;
    auto visit = [&](Child& c) {
        Tween& t = *c.tween;
        if (!t._active) return;
        // A child not yet reached stays untouched, so it reads its start value on time. One that
        // has started is still rendered with a negative time, which lets a rewind carry it back to
        // its beginning.
        if (local < c.start && !t._started) return;
        t.Render(local - c.start);
    };
    // Later children win when they overlap, and going backwards earlier ones must be shown last.
    if (forward) {
        // IsActive is tested before each child, so the walk stops if rendering one ends the
        // sequence.
        for (std::size_t i = 0; i < _children.size() && IsActive(); ++i) visit(_children[i]);
    } else {
        for (std::size_t i = _children.size(); i-- > 0 && IsActive();) visit(_children[i]);
    }
}

void Sequence::Killed() {
    // The children are no longer in the manager: they end with their sequence.
    for (auto& c : _children) c.tween->FinishKill();
}

}  // namespace engine
