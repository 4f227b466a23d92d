#pragma once
#include <vector>

#include "engine/events/ScopedConnection.h"

namespace engine {

/// The scoped connections of one listener, ended together when it goes (a component keeps one
/// as a member). Connections that already ended are dropped as new ones arrive, so a listener
/// that subscribes to a stream of short-lived objects does not collect dead ones.
class Connections {
public:
    Connections& operator+=(ScopedConnection connection) {
        std::erase_if(_connections, [](const ScopedConnection& c) { return !c.connected(); });
        _connections.push_back(std::move(connection));
        return *this;
    }

    /// Ends every connection now.
    void DisconnectAll() { _connections.clear(); }

    /// How many connections are still in their events.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& c : _connections) n += c.connected() ? 1 : 0;
        return n;
    }

private:
    std::vector<ScopedConnection> _connections;
};

}  // namespace engine
