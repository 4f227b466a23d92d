#include "engine/assets/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<Component> ComponentRegistry::Make(std::string_view name) const {
    auto it = _types.find(name);
    if (it == _types.end()) return nullptr;
    return it->second.make();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_types.size());
    for (const auto& [name, entry] : _types) names.push_back(name);
    return names;
}

void ComponentRegistry::Read(std::string_view name, Component& component, const FieldReader& fields) const {
    auto it = _types.find(name);
    if (it != _types.end() && it->second.read) it->second.read(component, fields);
}

}  // namespace engine
