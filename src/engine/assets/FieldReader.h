#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A template that cannot be read; the message names the file (and line where known).
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Typed, defensive access to the designer-set fields of one component (or object) in a
/// template. A missing or null key gives the default; a key of the wrong type throws a
/// `TemplateError` naming the file, the component and the key.
class FieldReader {
public:
    /// Where fields come from, kept as views and written out only when a message needs them:
    /// instantiating reads thousands of components whose fields are fine.
    struct Origin {
        std::string_view file;
        int line = 0;  ///< 0 when unknown
        std::string_view object;
        std::string_view component;
    };

    FieldReader(const nlohmann::json& fields, std::string source, std::string owner)
        : _fields(fields), _source(std::move(source)), _owner(std::move(owner)) {}
    /// A reader for fields at `origin`, which must outlive it.
    FieldReader(const nlohmann::json& fields, const Origin& origin) : _fields(fields), _origin(&origin) {}

    bool Has(std::string_view key) const;
    float Float(std::string_view key, float fallback = 0.0f) const;
    int Int(std::string_view key, int fallback = 0) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    std::string String(std::string_view key, std::string fallback = {}) const;
    /// [x, y] or {"x":..,"y":..}.
    Vector2 Vec2(std::string_view key, Vector2 fallback = {}) const;
    /// [x, y, z] or {"x":..,"y":..,"z":..}.
    Vector3 Vec3(std::string_view key, Vector3 fallback = {}) const;
    /// Euler angles in degrees, as Vec3.
    Quaternion Euler(std::string_view key, Quaternion fallback = Quaternion::identity()) const;
    /// "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
    Color ColorValue(std::string_view key, Color fallback = Color::white()) const;
    std::vector<float> Floats(std::string_view key) const;
    std::vector<int> Ints(std::string_view key) const;
    std::vector<std::string> Strings(std::string_view key) const;
    std::vector<Vector3> Vec3s(std::string_view key) const;
    /// A nested object (or an empty one) read with the same rules.
    FieldReader Child(std::string_view key) const;
    /// The elements of an array of objects.
    std::vector<FieldReader> Children(std::string_view key) const;

    const nlohmann::json& Raw() const { return _fields; }
    /// The file (and line) the fields come from.
    std::string source() const;
    /// What the fields belong to ("object Component", nested keys after dots).
    std::string owner() const;
    /// Throws a TemplateError about `key` with this reader's file and owner.
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    Vector3 ToVec3(const nlohmann::json& j, std::string_view key) const;

    const nlohmann::json& _fields;
    std::string _source;
    std::string _owner;
    const Origin* _origin = nullptr;
};

}  // namespace engine
