#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

class Component;

/// Components kept for one purpose (a frame callback, the renderer's draw list), in the order
/// they were awoken. Adding and removing cost a binary search here, not a scan of the scene,
/// and either may happen while the list is walked: a component removed during a walk is not
/// visited, one added ahead of the walk's position is.
class ComponentList {
public:
    /// Adds an awoken component; adding one that is listed already changes nothing.
    void Add(Component& component);
    /// Removes the component if it is listed.
    void Remove(Component& component);
    /// Calls `fn(T&)` on every listed component in awake order.
    /// Walks do not nest: `fn` must not walk the same list.
    template <typename T, typename F>
    void ForEach(F&& fn) {
        ENGINE_ASSERT(!_walking, "a component list was walked from inside its own walk");
        _walking = true;
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor) {
            if (Component* c = _entries[_cursor].component) fn(static_cast<T&>(*c));
        }
        _walking = false;
        CompactIfSparse();
    }
    /// Bumped by every change of membership, so a copy of the list can tell it is stale.
    std::uint64_t version() const { return _version; }
    /// How many components are listed.
    std::size_t size() const { return _entries.size() - _holes; }
    bool empty() const { return size() == 0; }
    void Clear();

private:
    struct Entry {
        std::uint64_t order;
        Component* component;  // null once removed during a walk, until the list is compacted
    };
    std::size_t Find(std::uint64_t order) const;
    void CompactIfSparse();

    std::vector<Entry> _entries;  // sorted by awake order; holes keep their order
    std::size_t _holes = 0;
    std::size_t _cursor = 0;  // the walk's position, moved when an entry is inserted before it
    bool _walking = false;
    std::uint64_t _version = 0;
};

}  // namespace engine
