#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One component entry of a template: its registered type name and the designer-set fields.
struct TemplateComponent {
    std::string type;
    /// Every key of the entry except "type", as written.
    nlohmann::json fields = nlohmann::json::object();
    /// Line of the entry in its file (0 when unknown).
    int line = 0;
};

/// An immutable parsed object tree: what `Instantiate` copies into the scene. Built from the
/// JSON form `{"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
/// "children"}`; every key is optional.
class Template {
public:
    /// Parses a whole template text; throws TemplateError naming `source` and the line (and
    /// column, for syntax errors and numbers out of range). `fallbackName` names a root without a
    /// "name". Parsing builds nothing: the counts a template asks for (grids, copies) are bounded
    /// by `DataLimits` when it is instantiated, and a chain of templates naming each other is
    /// refused then (`TemplateReferences`).
    static Template Parse(std::string_view text, const std::string& source,
                          const std::string& fallbackName = {});
    /// Builds from already parsed JSON (no line numbers); throws TemplateError on bad structure.
    static Template FromJson(const nlohmann::json& json, const std::string& source,
                             const std::string& fallbackName = {});

    const std::string& name() const { return _name; }
    const std::string& tag() const { return _tag; }
    const std::string& layerName() const { return _layerName; }
    /// The layer index of `layerName` (checked at parse time).
    int layer() const { return _layer; }
    bool active() const { return _active; }
    Vector3 position() const { return _position; }
    /// Euler angles in degrees, as written.
    Vector3 eulerAngles() const { return _euler; }
    Quaternion rotation() const { return Quaternion::Euler(_euler); }
    Vector3 scale() const { return _scale; }
    const std::vector<TemplateComponent>& components() const { return _components; }
    const std::vector<Template>& children() const { return _children; }
    /// The file the template came from (for messages).
    const std::string& source() const { return _source; }
    /// Line of this object in its file (0 when unknown).
    int line() const { return _line; }

    /// The first component entry of that type, or null.
    const TemplateComponent* FindComponent(std::string_view type) const;
    /// A descendant by a slash-separated name path ("Body/Head"), or null.
    const Template* FindChild(std::string_view path) const;

private:
    // Takes the JSON by value: it takes the line tags off, and moves the parts it keeps.
    static Template Build(nlohmann::json json, const std::string& source, const std::string& where,
                          const std::string& fallbackName);

    std::string _name;
    std::string _tag = "Untagged";
    std::string _layerName = "Default";
    int _layer = 0;
    bool _active = true;
    Vector3 _position;
    Vector3 _euler;
    Vector3 _scale = Vector3::one();
    std::vector<TemplateComponent> _components;
    std::vector<Template> _children;
    std::string _source;
    int _line = 0;
};

}  // namespace engine
