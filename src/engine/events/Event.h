#pragma once
#include <algorithm>
#include <vector>

#include "engine/events/Delegate.h"

namespace engine {

/// A multicast event. Handlers run in the order they were added; a handler added twice runs
/// twice; Remove drops the most recently added equal handler. Invoke works on a snapshot, so a
/// handler may add or remove handlers (including itself) while the event is being raised; the
/// change takes effect from the next Invoke.
template <typename... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) { _handlers.push_back(std::move(handler)); }

    /// Removes the last handler equal to this one; returns false when none was found.
    bool Remove(const Handler& handler) {
        auto it = std::find(_handlers.rbegin(), _handlers.rend(), handler);
        if (it == _handlers.rend()) return false;
        _handlers.erase(std::next(it).base());
        return true;
    }

    /// Removes every handler bound to this object.
    void RemoveTarget(const void* target) {
        std::erase_if(_handlers, [target](const Handler& h) { return h.Target() == target; });
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        const std::vector<Handler> snapshot = _handlers;
        for (const auto& h : snapshot) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Contains(const Handler& handler) const {
        return std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end();
    }
    std::size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }
    void Clear() { _handlers.clear(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace engine
