/*
 * Looks up component types by name to make, copy and fill components, and keeps a separate table
 * of the fields that name templates. Unknown names are not errors here: lookups answer with null,
 * an empty list or no action, so callers must check.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>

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

std::unique_ptr<Component> ComponentRegistry::Copy(std::string_view name, const Component& original) const {
    auto it = _types.find(name);
    // Null also for a registered type that was never given `AllowCopy`.
    if (it == _types.end() || !it->second.copy) return nullptr;
    return it->second.copy(original);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_types.size());
    for (const auto& [name, entry] : _types) names.push_back(name);
    // The hash map has no stable order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void ComponentRegistry::Read(std::string_view name, Component& component, const FieldReader& fields) const {
    auto it = _types.find(name);
    if (it != _types.end() && it->second.read) it->second.read(component, fields);
}

void ComponentRegistry::AddTemplateField(std::string_view name, std::string key) {
    // The list is created on first use, whether or not the type is registered.
    auto& keys = _templateFields[std::string(name)];
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
}

const std::vector<std::string>& ComponentRegistry::TemplateFields(std::string_view name) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<std::string> none;
    auto it = _templateFields.find(name);
    return it == _templateFields.end() ? none : it->second;
}

}  // namespace engine
