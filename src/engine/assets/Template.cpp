#include "engine/assets/Template.h"

#include <fmt/format.h>

#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonText.h"
#include "engine/scene/LayerMask.h"

namespace engine {
namespace {

// The parser tags every object with the line it starts on under this key; Build takes it off
// again, so no template or component ever sees it.
constexpr const char* kLineKey =
    "\x1f"
    "line";
// Deeper input is refused: building and cleaning the tree recurse once per level.
constexpr int kMaxDepth = 200;

// Lines of every '{' outside strings, in document order: the order in which the parser reports
// object starts.
std::vector<int> ObjectStartLines(std::string_view text) {
    std::vector<int> lines;
    int line = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            lines.push_back(line);
        }
    }
    return lines;
}

// Returns 0 for a non-object or an untagged object, which is what input from FromJson normally
// gives.
int TakeLine(nlohmann::json& j) {
    if (!j.is_object()) return 0;
    auto it = j.find(kLineKey);
    if (it == j.end()) return 0;
    int line = it->is_number_integer() ? it->get<int>() : 0;
    j.erase(it);
    return line;
}

std::string At(const std::string& source, int line) {
    return line > 0 ? fmt::format("{}:{}", source, line) : source;
}

// Builds the JSON tree straight from the parser's events. The objects Build reads a line from
// (the template, each entry of a template's "children" and "components") are tagged with the line
// of their '{' as they close (the n-th object opened takes the n-th line of ObjectStartLines);
// the objects inside a component's fields are not, so its fields never see the tag.
class LineTaggingBuilder {
public:
    LineTaggingBuilder(nlohmann::json& root, const std::vector<int>& lines, const std::string& source)
        : _root(root), _lines(lines), _source(source) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(nlohmann::json::number_integer_t v) { return Put(v); }
    bool number_unsigned(nlohmann::json::number_unsigned_t v) { return Put(v); }
    bool number_float(nlohmann::json::number_float_t v, const nlohmann::json::string_t&) { return Put(v); }
    bool string(nlohmann::json::string_t& v) { return Put(std::move(v)); }
    bool binary(nlohmann::json::binary_t& v) { return Put(std::move(v)); }

    bool start_object(std::size_t) {
        CheckDepth();
        Role role = Role::Plain;
        if (_open.empty() || _roles.back() == Role::NodeList) {
            role = Role::Node;
        } else if (_roles.back() == Role::ComponentList) {
            role = Role::Component;
        }
        Open(Place(nlohmann::json::value_t::object), role);
        _objectIndex.push_back(_next++);
        return true;
    }
    bool key(nlohmann::json::string_t& k) {
        CheckDepth();
        _keyRole = Role::Plain;
        if (_roles.back() == Role::Node) {
            if (k == "children") _keyRole = Role::NodeList;
            if (k == "components") _keyRole = Role::ComponentList;
        }
        _element = &(*_open.back())[std::move(k)];
        return true;
    }
    bool end_object() {
        nlohmann::json& parsed = *_open.back();
        const std::size_t index = _objectIndex.back();
        _objectIndex.pop_back();
        if (_roles.back() != Role::Plain && index < _lines.size()) parsed[kLineKey] = _lines[index];
        Close();
        return true;
    }
    bool start_array(std::size_t) {
        CheckDepth();
        const bool list = !_open.empty() && _open.back()->is_object();
        Open(Place(nlohmann::json::value_t::array), list ? _keyRole : Role::Plain);
        return true;
    }
    bool end_array() {
        Close();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

private:
    enum class Role { Plain, Node, Component, NodeList, ComponentList };

    void Open(nlohmann::json* container, Role role) {
        _open.push_back(container);
        _roles.push_back(role);
    }
    void Close() {
        _open.pop_back();
        _roles.pop_back();
    }
    // Anything inside more than kMaxDepth open containers is refused, at the line of the last
    // object opened.
    void CheckDepth() const {
        if (static_cast<int>(_open.size()) <= kMaxDepth) return;
        const int line = _next > 0 && _next - 1 < _lines.size() ? _lines[_next - 1] : 1;
        throw TemplateError(fmt::format("{}:{}: nested deeper than {} levels", _source, line, kMaxDepth));
    }
    template <typename Value>
    bool Put(Value&& v) {
        CheckDepth();
        Place(std::forward<Value>(v));
        return true;
    }
    template <typename Value>
    nlohmann::json* Place(Value&& v) {
        if (_open.empty()) {
            _root = nlohmann::json(std::forward<Value>(v));
            return &_root;
        }
        nlohmann::json& parent = *_open.back();
        if (parent.is_array()) {
            parent.get_ref<nlohmann::json::array_t&>().emplace_back(std::forward<Value>(v));
            return &parent.get_ref<nlohmann::json::array_t&>().back();
        }
        *_element = nlohmann::json(std::forward<Value>(v));
        return _element;
    }

    nlohmann::json& _root;
    const std::vector<int>& _lines;
    const std::string& _source;
    std::vector<nlohmann::json*> _open;
    std::vector<Role> _roles;
    Role _keyRole = Role::Plain;
    std::vector<std::size_t> _objectIndex;
    std::size_t _next = 0;
    nlohmann::json* _element = nullptr;
};

}  // namespace

Template Template::Parse(std::string_view text, const std::string& source, const std::string& fallbackName) {
    const std::vector<int> lines = ObjectStartLines(text);
    nlohmann::json json;
    LineTaggingBuilder builder(json, lines, source);
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(JsonText::Describe(e, text, source));
    }
    if (!json.is_object()) throw TemplateError(fmt::format("{}:1: a template must be a JSON object", source));
    try {
        return Build(std::move(json), source, {}, fallbackName);
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(fmt::format("{}: {}", source, JsonText::Reason(e)));
    }
}

Template Template::FromJson(const nlohmann::json& json, const std::string& source,
                            const std::string& fallbackName) {
    if (!json.is_object()) throw TemplateError(fmt::format("{}: a template must be a JSON object", source));
    try {
        // Build takes its JSON by value, so this passes a copy and the caller's value is not
        // changed.
        return Build(json, source, {}, fallbackName);
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(fmt::format("{}: {}", source, JsonText::Reason(e)));
    }
}

Template Template::Build(nlohmann::json json, const std::string& source, const std::string& where,
                         const std::string& fallbackName) {
    Template t;
    t._source = source;
    t._line = TakeLine(json);
    const std::string at = At(source, t._line);
    std::string owner = where;
    if (owner.empty()) {
        auto n = json.find("name");
        owner = n != json.end() && n->is_string() ? n->get<std::string>() : fallbackName;
        if (owner.empty()) owner = "template";
    }
    FieldReader f(json, at, owner);

    t._name = f.String("name", fallbackName);
    t._tag = f.String("tag", "Untagged");
    if (const auto it = json.find("layer"); it != json.end() && !it->is_null()) {
        if (it->is_number_integer()) {
            t._layer = it->get<int>();
            if (t._layer < 0 || t._layer > 31) f.Fail("layer", "expected a layer index 0..31");
            t._layerName = LayerMask::LayerToName(t._layer);
        } else {
            t._layerName = f.String("layer");
            t._layer = LayerMask::NameToLayer(t._layerName);
            if (t._layer < 0) f.Fail("layer", fmt::format("unknown layer \"{}\"", t._layerName));
        }
    }
    t._active = f.Bool("active", true);
    t._position = f.Vec3("position");
    t._euler = f.Vec3("rotation");
    t._scale = f.Vec3("scale", Vector3::one());

    const std::string path = where.empty() ? t._name : where;
    if (const auto it = json.find("components"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) f.Fail("components", "expected a list of objects");
        for (auto& entry : *it) {
            if (!entry.is_object()) f.Fail("components", "expected a list of objects");
            TemplateComponent c;
            c.fields = std::move(entry);
            c.line = TakeLine(c.fields);
            auto type = c.fields.find("type");
            if (type == c.fields.end() || !type->is_string() || type->get<std::string>().empty()) {
                throw TemplateError(
                    fmt::format("{}: {}: a component without a \"type\" name", At(source, c.line), path));
            }
            c.type = type->get<std::string>();
            c.fields.erase(type);
            t._components.push_back(std::move(c));
        }
    }
    if (const auto it = json.find("children"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) f.Fail("children", "expected a list of objects");
        int index = 0;
        for (auto& child : *it) {
            if (!child.is_object()) f.Fail("children", "expected a list of objects");
            std::string childName = child.contains("name") && child["name"].is_string()
                                        ? child["name"].get<std::string>()
                                        : fmt::format("child {}", index);
            t._children.push_back(Build(std::move(child), source, path + "/" + childName, "GameObject"));
            ++index;
        }
    }
    return t;
}

// The result points into this template's own list, so it must not be used after the template is
// gone.
const TemplateComponent* Template::FindComponent(std::string_view type) const {
    for (const auto& c : _components) {
        if (c.type == type) return &c;
    }
    return nullptr;
}

// Goes down one name per round: "Body/Head" looks for "Body" here, then for "Head" inside it. An
// empty path returns this template itself. Among siblings of the same name the first is taken
// without backtracking, so a "Head" that exists only under a second "Body" is not found.
const Template* Template::FindChild(std::string_view path) const {
    const Template* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Template* found = nullptr;
        for (const auto& c : at->_children) {
            if (c._name == part) {
                found = &c;
                break;
            }
        }
        if (!found) return nullptr;
        at = found;
        // The last part has no slash, and npos + 1 wraps to 0, which would leave the path
        // unshortened; hence the separate case.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace engine
