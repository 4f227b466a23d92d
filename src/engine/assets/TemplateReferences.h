#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Template.h"

namespace engine {

class FieldReader;

/// Templates that instantiate templates: a component field holding the resource path of another
/// template (a plant container's grass). The fields are declared with
/// `ComponentRegistry::AddTemplateField`; a chain of such names that leads back to a template
/// already in it would build copies without end, so it is refused when the field is read.
class TemplateReferences {
public:
    /// Reads `key` of `fields` as a template path and loads the template: null for an empty path,
    /// and null with an error line for one that cannot be loaded. Throws TemplateError naming the
    /// chain ("A -> B -> A") when the named template leads back to itself.
    static std::shared_ptr<const Template> Load(const FieldReader& fields, std::string_view key);
    /// The first chain of declared template fields from `path` that comes back to a template
    /// already on it, written "A -> B -> A"; nothing when there is none. Cached per context.
    static std::optional<std::string> FindCycle(std::string_view path);
};

}  // namespace engine
