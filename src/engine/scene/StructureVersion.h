#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

/// Counts the changes of any scene's structure that a view built from it has to notice: an
/// object made active or inactive, or queued for destruction; a component added, removed,
/// queued for removal, enabled or disabled; a parent or a sibling order changed. Process-wide
/// and only rising: a reader keeps the value it built its view at and rebuilds when it differs
/// (a change in another context only costs a rebuild).
class StructureVersion {
public:
    static std::uint64_t value() { return _value.load(std::memory_order_relaxed); }
    static void Bump() { _value.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> _value{1};
};

}  // namespace engine
