/*
 * Reads typed values from one JSON object of a template. Each reader goes through `Find`: an
 * absent field yields the caller's fallback or an empty list, while a present field of the wrong
 * form ends in `Fail`, which throws a `TemplateError` naming the place, owner and field. `Child`
 * and `Children` make readers for nested objects that carry the source and a longer owner path, so
 * errors deep inside still point to their origin.
 */
#include "engine/assets/FieldReader.h"

#include <fmt/format.h>

#include <limits>

namespace engine {
namespace {
// One static object, so a reader built over it never outlives its data.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
}  // namespace

// The text is put together only when asked for if an origin is set; otherwise the stored string is
// used.
std::string FieldReader::source() const {
    if (!_origin) return _source;
    return _origin->line > 0 ? fmt::format("{}:{}", _origin->file, _origin->line)
                             : std::string(_origin->file);
}

std::string FieldReader::owner() const {
    return _origin ? fmt::format("{} {}", _origin->object, _origin->component) : _owner;
}

// Always throws. Callers rely on this: the code after a failed check assumes the value is good,
// and several readers end in this call instead of a return.
void FieldReader::Fail(std::string_view key, std::string_view problem) const {
    throw TemplateError(fmt::format("{}: {} field '{}': {}", source(), owner(), key, problem));
}

const nlohmann::json* FieldReader::Find(std::string_view key) const {
    if (!_fields.is_object()) return nullptr;
    auto it = _fields.find(key);
    // An explicit null counts as absent, so it gives the fallback, not a type error.
    if (it == _fields.end() || it->is_null()) return nullptr;
    return &*it;
}

bool FieldReader::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

float FieldReader::Float(std::string_view key, float fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!j->is_number()) Fail(key, "expected a number");
    return j->get<float>();
}

int FieldReader::Int(std::string_view key, int fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    // Compared as a double first: a cast of a value outside int's range is undefined.
    const double d = j->is_number() ? j->get<double>() : 0.5;
    // A value that is not a number was replaced by 0.5, which passes this range check and then
    // fails below as "expected an integer".
    if (d < static_cast<double>(std::numeric_limits<int>::min()) ||
        d > static_cast<double>(std::numeric_limits<int>::max())) {
        Fail(key, "expected an integer between -2147483648 and 2147483647");
    }
    if (j->is_number_integer()) return j->get<int>();
    // A float is taken when it is whole: 3.0 gives 3, but 3.5 casts to 3, differs and is refused.
    // The range check above keeps the cast defined.
    if (j->is_number_float() && d == static_cast<double>(static_cast<int>(d))) return static_cast<int>(d);
    Fail(key, "expected an integer");
}

bool FieldReader::Bool(std::string_view key, bool fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (j->is_boolean()) return j->get<bool>();
    // Integers are accepted too, 0 as false and 1 as true; a float such as 1.0 is refused.
    if (j->is_number_integer()) return j->get<int>() != 0;
    Fail(key, "expected true or false");
}

std::string FieldReader::String(std::string_view key, std::string fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!j->is_string()) Fail(key, "expected a text");
    return j->get<std::string>();
}

// Accepts an array or an object. [1, 2] becomes (1, 2, 0); an object may leave out axes, which
// keep the default of `Vector3`, and its other keys are ignored.
Vector3 FieldReader::ToVec3(const nlohmann::json& j, std::string_view key) const {
    auto num = [&](const nlohmann::json& v) {
        if (!v.is_number()) Fail(key, "expected numbers");
        return v.get<float>();
    };
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > 3) Fail(key, "expected [x, y] or [x, y, z]");
        return {num(j[0]), num(j[1]), j.size() > 2 ? num(j[2]) : 0.0f};
    }
    if (j.is_object()) {
        Vector3 v;
        if (j.contains("x")) v.x = num(j["x"]);
        if (j.contains("y")) v.y = num(j["y"]);
        if (j.contains("z")) v.z = num(j["z"]);
        return v;
    }
    Fail(key, "expected a vector");
}

Vector2 FieldReader::Vec2(std::string_view key, Vector2 fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    // Goes through the three-part reader, so a third number is allowed and dropped, but a third
    // element that is not a number still fails.
    Vector3 v = ToVec3(*j, key);
    return {v.x, v.y};
}

Vector3 FieldReader::Vec3(std::string_view key, Vector3 fallback) const {
    const auto* j = Find(key);
    return j ? ToVec3(*j, key) : fallback;
}

Quaternion FieldReader::Euler(std::string_view key, Quaternion fallback) const {
    const auto* j = Find(key);
    return j ? Quaternion::Euler(ToVec3(*j, key)) : fallback;
}

Color FieldReader::ColorValue(std::string_view key, Color fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (j->is_string()) {
        auto c = Color::ParseHtml(j->get<std::string>());
        if (!c) Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return *c;
    }
    if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        // Starts at 1 so that a three-number colour is opaque: [1, 0, 0] gives alpha 1.
        float v[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j->size(); ++i) {
            if (!(*j)[i].is_number()) Fail(key, "expected numbers");
            v[i] = (*j)[i].get<float>();
        }
        return {v[0], v[1], v[2], v[3]};
    }
    Fail(key, "expected a colour");
}

// An absent field and an empty list give the same result; one bad element refuses the whole list.
// The other list readers work alike.
std::vector<float> FieldReader::Floats(std::string_view key) const {
    std::vector<float> out;
    const auto* j = Find(key);
    if (!j) return out;
    if (!j->is_array()) Fail(key, "expected a list of numbers");
    for (const auto& v : *j) {
        if (!v.is_number()) Fail(key, "expected a list of numbers");
        out.push_back(v.get<float>());
    }
    return out;
}

std::vector<int> FieldReader::Ints(std::string_view key) const {
    std::vector<int> out;
    const auto* j = Find(key);
    if (!j) return out;
    if (!j->is_array()) Fail(key, "expected a list of integers");
    for (const auto& v : *j) {
        // Stricter than `Int`: a whole float such as 3.0 is refused here.
        if (!v.is_number_integer()) Fail(key, "expected a list of integers");
        out.push_back(v.get<int>());
    }
    return out;
}

std::vector<std::string> FieldReader::Strings(std::string_view key) const {
    std::vector<std::string> out;
    const auto* j = Find(key);
    if (!j) return out;
    if (!j->is_array()) Fail(key, "expected a list of texts");
    for (const auto& v : *j) {
        if (!v.is_string()) Fail(key, "expected a list of texts");
        out.push_back(v.get<std::string>());
    }
    return out;
}

std::vector<Vector3> FieldReader::Vec3s(std::string_view key) const {
    std::vector<Vector3> out;
    const auto* j = Find(key);
    if (!j) return out;
    if (!j->is_array()) Fail(key, "expected a list of vectors");
    // Errors name the list's key, not the position of the bad element.
    for (const auto& v : *j) out.push_back(ToVec3(v, key));
    return out;
}

FieldReader FieldReader::Child(std::string_view key) const {
    const auto* j = Find(key);
    // A missing object gives a reader over an empty one, so nested reads return their fallbacks
    // and the caller needs no check.
    if (!j) return FieldReader(EmptyObject(), source(), owner());
    if (!j->is_object()) Fail(key, "expected an object");
    // The key is added to the owner: a child "a" with its own child "b" is reported as
    // "owner.a.b".
    return FieldReader(*j, source(), fmt::format("{}.{}", owner(), key));
}

std::vector<FieldReader> FieldReader::Children(std::string_view key) const {
    std::vector<FieldReader> out;
    const auto* j = Find(key);
    if (!j) return out;
    if (!j->is_array()) Fail(key, "expected a list of objects");
    for (const auto& v : *j) {
        if (!v.is_object()) Fail(key, "expected a list of objects");
        // Elements share one owner path without an index, so messages do not tell them apart.
        out.emplace_back(v, source(), fmt::format("{}.{}", owner(), key));
    }
    return out;
}

}  // namespace engine
