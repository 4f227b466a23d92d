#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/events/Delegate.h"
#include "engine/events/ScopedConnection.h"

namespace engine {

/// A multicast event. Handlers run in the order they were added; a handler added twice runs
/// twice; Remove drops the most recently added equal handler. Invoke works on a snapshot, so a
/// handler may add or remove handlers (including itself) while the event is being raised; the
/// change takes effect from the next Invoke. The one exception is a handler whose
/// `ScopedConnection` ends during the raise: its owner may be half destroyed, so it is skipped.
///
/// The snapshot is the handler list itself, shared with the raise: raising copies nothing, and
/// a change made while a raise holds the list copies it first (copy-on-write). The event may
/// even be destroyed by one of its handlers; the raise finishes on its snapshot.
template <typename... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    ~Event() { Orphan(); }
    /// Moving keeps the connections: they follow the handlers to the new event.
    Event(Event&& other) noexcept : _entries(std::move(other._entries)) { Adopt(); }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Orphan();
            _entries = std::move(other._entries);
            Adopt();
        }
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Handler handler) { Writable().push_back({std::move(handler), nullptr}); }

    /// Adds the handler for as long as the returned connection lives.
    [[nodiscard]] ScopedConnection Connect(Handler handler) {
        auto link = std::make_shared<detail::ConnectionLink>();
        link->event = this;
        link->detach = &Event::Detach;
        Writable().push_back({std::move(handler), link});
        return ScopedConnection(std::move(link));
    }

    /// Removes the last handler equal to this one; returns false when none was found.
    bool Remove(const Handler& handler) {
        if (!_entries) return false;
        auto found = std::find_if(_entries->rbegin(), _entries->rend(),
                                  [&](const Entry& e) { return e.handler == handler; });
        if (found == _entries->rend()) return false;
        const auto index = static_cast<std::size_t>(std::distance(found, _entries->rend()) - 1);
        List& list = Writable();
        Leave(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }

    /// Removes every handler bound to this object.
    void RemoveTarget(const void* target) {
        EraseIf([target](const Entry& e) { return e.handler.Target() == target; });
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
        if (!_entries || _entries->empty()) return;
        // Holding the list keeps it as it is now: a change made by a handler copies it first.
        const std::shared_ptr<const List> snapshot = _entries;
        for (const Entry& e : *snapshot) {
            if (e.link && !e.link->connected) continue;
            e.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Contains(const Handler& handler) const {
        return _entries && std::any_of(_entries->begin(), _entries->end(),
                                       [&](const Entry& e) { return e.handler == handler; });
    }
    std::size_t Count() const { return _entries ? _entries->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        Orphan();
        _entries.reset();
    }

private:
    struct Entry {
        Handler handler;
        std::shared_ptr<detail::ConnectionLink> link;  // set for handlers added by Connect
    };
    using List = std::vector<Entry>;

    // The list to change: copied first while a raise holds it.
    List& Writable() {
        if (!_entries) {
            _entries = std::make_shared<List>();
        } else if (_entries.use_count() > 1) {
            _entries = std::make_shared<List>(*_entries);
        }
        return *_entries;
    }

    template <typename Pred>
    void EraseIf(Pred pred) {
        if (!_entries || std::none_of(_entries->begin(), _entries->end(), pred)) return;
        List& list = Writable();
        for (Entry& e : list) {
            if (pred(e)) Leave(e);
        }
        std::erase_if(list, pred);
    }

    static void Detach(void* event, const detail::ConnectionLink* link) {
        static_cast<Event*>(event)->EraseIf([link](const Entry& e) { return e.link.get() == link; });
    }

    // The entry leaves this event: its connection no longer points here.
    static void Leave(Entry& e) {
        if (e.link) e.link->event = nullptr;
    }
    void Orphan() {
        if (!_entries) return;
        for (Entry& e : *_entries) Leave(e);
    }
    void Adopt() {
        if (!_entries) return;
        for (Entry& e : *_entries) {
            if (e.link) e.link->event = this;
        }
    }

    std::shared_ptr<List> _entries;
};

}  // namespace engine
