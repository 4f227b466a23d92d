#include "elements/props/PropKindRegistry.h"

#include "engine/log/Log.h"
#include "tables/PropKinds.h"

PropKindRegistry& PropKindRegistry::Instance() {
    static PropKindRegistry registry;
    return registry;
}

void PropKindRegistry::Add(std::string_view kind, Start start) {
    Set(kind, Entry{std::move(start), PropHost::Snake, {}});
}

void PropKindRegistry::Set(std::string_view kind, Entry entry) {
    const int id = Tables::PropKindId(kind);
    if (id < 0) {
        engine::Log::Error("prop kind \"{}\" is not a word of the prop kinds table; not registered", kind);
        return;
    }
    _entries.resize(Tables::kPropKinds.size());
    _entries[static_cast<std::size_t>(id)] = std::move(entry);
}

const PropKindRegistry::Entry* PropKindRegistry::Find(int propId) const {
    if (propId < 0 || propId >= static_cast<int>(_entries.size())) return nullptr;
    const Entry& e = _entries[static_cast<std::size_t>(propId)];
    return e.start || e.make ? &e : nullptr;
}
