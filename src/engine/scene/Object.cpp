/*
 * Gives each new instance a table slot, freed ones first, and raises the slot's generation on
 * destruction so older handles no longer match its next user.
 */
#include "engine/scene/Object.h"

namespace engine {

Object::Object() {
    if (!s_free.empty()) {
        _slot = s_free.back();
        s_free.pop_back();
    } else {
        _slot = static_cast<std::uint32_t>(s_slots.size());
        s_slots.emplace_back();
    }
    s_slots[_slot].object = this;
    _generation = s_slots[_slot].generation;
}

Object::~Object() {
    RefSlot& s = s_slots[_slot];
    s.object = nullptr;
    ++s.generation;
    s_free.push_back(_slot);
}

}  // namespace engine
