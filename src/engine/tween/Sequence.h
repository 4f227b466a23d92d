#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

/// A timeline of tweens, intervals and callbacks played as one tween: the children leave the
/// manager and are driven by the sequence's clock (its time base, delay, loops and kill apply to
/// all of them). Children start (and read their start values) when the timeline reaches them.
class Sequence : public Tween {
public:
    /// Makes and registers an empty sequence (linear easing of its own timeline).
    static std::shared_ptr<Sequence> Create();

    /// Adds `tween` after everything added so far.
    std::shared_ptr<Sequence> Append(const TweenPtr& tween);
    /// Adds `tween` at the same start as the last appended or inserted one.
    std::shared_ptr<Sequence> Join(const TweenPtr& tween);
    /// Adds `tween` at `seconds` from the sequence's start.
    std::shared_ptr<Sequence> Insert(float seconds, const TweenPtr& tween);
    /// Adds a pause at the end.
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    /// Runs `fn` when the timeline reaches the current end.
    std::shared_ptr<Sequence> AppendCallback(Callback fn);
    /// Runs `fn` when the timeline reaches `seconds`.
    std::shared_ptr<Sequence> InsertCallback(float seconds, Callback fn);

    std::size_t ChildCount() const { return _children.size(); }

protected:
    Sequence();
    void Apply(float eased, int cycle) override;
    void Killed() override;

private:
    struct Child {
        TweenPtr tween;
        float start;
    };
    void Adopt(const TweenPtr& tween, float start);

    std::vector<Child> _children;
    float _lastStart = 0.0f;
    float _lastLocal = 0.0f;
};

}  // namespace engine
