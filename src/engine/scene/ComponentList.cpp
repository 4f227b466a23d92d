/*
 * Stores components in a vector sorted by awake order, where removal blanks a slot instead of
 * erasing it, so positions hold still during a walk. Add appends, refills a blank slot or inserts;
 * blank slots are dropped later, outside a walk. Find goes by order alone, so orders must be
 * unique.
 */
#include "engine/scene/ComponentList.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

std::size_t ComponentList::Find(std::uint64_t order) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return static_cast<std::size_t>(it - _entries.begin());
}

void ComponentList::Add(Component& component) {
    ++_version;
    const std::uint64_t order = component.awakeOrder();
    // Components are mostly listed in the order they were awoken: append without a search.
    if (_entries.empty() || _entries.back().order < order) {
        _entries.push_back({order, &component});
        return;
    }
    const std::size_t i = Find(order);
    if (i < _entries.size() && _entries[i].order == order) {
        // Removed and added again during a walk: its old place is still there.
        if (!_entries[i].component) {
            _entries[i].component = &component;
            --_holes;
        }
        return;
    }
    _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(i), {order, &component});
    // With orders 2, 5, 8 and the walk on 5, adding 3 moves 5 to index 2; the cursor follows, so 5
    // is not visited twice.
    if (_walking && i <= _cursor) ++_cursor;
}

void ComponentList::Remove(Component& component) {
    const std::size_t i = Find(component.awakeOrder());
    if (i >= _entries.size() || _entries[i].component != &component) return;
    ++_version;
    _entries[i].component = nullptr;
    ++_holes;
    if (!_walking) CompactIfSparse();
}

void ComponentList::CompactIfSparse() {
    // Waits until a quarter of the slots are blank: of 12 entries, 2 holes stay and 3 trigger the
    // sweep.
    if (_holes == 0 || _holes * 4 < _entries.size()) return;
    std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
    _holes = 0;
}

void ComponentList::Clear() {
    ++_version;
    _entries.clear();
    _holes = 0;
}

}  // namespace engine
