#pragma once
#include <memory>
#include <utility>

namespace engine {

namespace detail {
/// What one subscription's entry in an event and the `ScopedConnection` owning it share. The
/// engine is single-threaded, so plain fields do.
struct ConnectionLink {
    /// False once the owner ended the connection: a raise already under way skips the entry.
    bool connected = true;
    /// The event holding the entry; null once the entry has left it (removed, or the event gone).
    void* event = nullptr;
    /// Takes the entry out of `event`.
    void (*detach)(void* event, const ConnectionLink* link) = nullptr;
};
}  // namespace detail

/// A subscription that ends itself: made by `Event::Connect`, it removes its handler from the
/// event when it is destroyed, reassigned or disconnected, so a component that keeps its
/// connections as members never has to unsubscribe by hand. Either side may go first: a
/// connection outliving its event does nothing, and one ended while the event is being raised
/// is skipped by that raise too (its target may be half destroyed). Move-only.
class ScopedConnection {
public:
    ScopedConnection() = default;
    explicit ScopedConnection(std::shared_ptr<detail::ConnectionLink> link) : _link(std::move(link)) {}
    ~ScopedConnection() { Disconnect(); }

    ScopedConnection(ScopedConnection&& other) noexcept = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _link = std::move(other._link);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    /// Removes the handler from its event (if both are still there); later calls do nothing.
    void Disconnect() {
        if (!_link) return;
        _link->connected = false;
        if (_link->event) _link->detach(_link->event, _link.get());
        _link.reset();
    }

    /// The handler is still in its event.
    bool connected() const { return _link && _link->connected && _link->event; }

private:
    std::shared_ptr<detail::ConnectionLink> _link;
};

}  // namespace engine
