#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

/// A tween of one value reached through a getter and a setter (float, Vector2, Vector3, Color or
/// Quaternion): from the value read when it starts to `end`.
template <typename T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    /// Makes and registers a tween with the current context's manager.
    static std::shared_ptr<Tweener> Create(Getter getter, Setter setter, T end, float duration) {
        std::shared_ptr<Tweener> t(new Tweener(std::move(getter), std::move(setter), end, duration));
        Register(t);
        return t;
    }

    /// The value read at start (meaningful once started).
    const T& StartValue() const { return _start; }
    /// The end value as given (an offset when relative).
    const T& EndValue() const { return _end; }
    /// Retargets the tween; with `snapStartValue` the current value becomes the start value.
    void ChangeEndValue(T end, bool snapStartValue = false) {
        _end = end;
        if (snapStartValue && _getter) _start = _getter();
        _goal = IsRelative() ? TweenAdd(_start, _end) : _end;
    }

protected:
    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _goal(end) {}

    void Startup() override {
        if (_getter) _start = _getter();
        _goal = IsRelative() ? TweenAdd(_start, _end) : _end;
    }
    void Apply(float eased, int) override {
        if (_setter) _setter(TweenLerp(_start, _goal, eased));
    }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
    T _goal{};
};

}  // namespace engine
