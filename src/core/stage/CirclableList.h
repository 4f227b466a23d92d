#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ICirclable;

/// Enclosable elements of a stage in the order they were added, each at most once; adding
/// checks for a duplicate in constant time. An entry whose component is gone reads as null until
/// it is removed or the list is cleared.
class CirclableList {
public:
    struct Entry {
        engine::Ref<engine::Component> component;
        ICirclable* circlable = nullptr;
        ICirclable* Get() const { return component ? circlable : nullptr; }
    };

    /// Adds `component` (whose enclosable side is `circlable`) unless it is already in.
    bool Add(engine::Component& component, ICirclable& circlable);
    void Remove(engine::Component& component);
    void Clear();

    const std::vector<Entry>& entries() const { return _entries; }
    /// Entries whose component still exists.
    int LiveCount() const;

private:
    /// Slot and generation: unlike the address, never shared with an object made later.
    static std::uint64_t KeyOf(const engine::Component& component);

    std::vector<Entry> _entries;
    std::unordered_set<std::uint64_t> _keys;
};
