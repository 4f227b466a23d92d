/*
 * Keeps the ordered entries and the key set in step, so each insertion or removal touches both.
 */
#include "core/stage/CirclableList.h"

#include <algorithm>

bool CirclableList::Add(engine::Component& component, ICirclable& circlable) {
    if (!_keys.insert(KeyOf(component)).second) return false;
    _entries.push_back({&component, &circlable});
    return true;
}

void CirclableList::Remove(engine::Component& component) {
    if (_keys.erase(KeyOf(component)) == 0) return;
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return e.component.Get() == &component; });
    if (it != _entries.end()) _entries.erase(it);
}

void CirclableList::Clear() {
    _entries.clear();
    _keys.clear();
}

int CirclableList::LiveCount() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.Get(); }));
}

std::uint64_t CirclableList::KeyOf(const engine::Component& component) {
    // The slot fills the upper 32 bits and the generation the lower ones: slot 3, generation 2
    // gives 0x300000002, so a reused slot gets a different key.
    return (static_cast<std::uint64_t>(component.SlotIndex()) << 32) | component.SlotGeneration();
}
