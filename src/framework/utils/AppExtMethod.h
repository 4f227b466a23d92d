#pragma once
#include <any>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace NorkCore {

/// Helpers on scene objects, numbers and texts: child lookups by slash-separated name path,
/// layer changes over a subtree, range checks and text-to-vector conversions.
class AppExtMethod {
public:
    /// The scene object of the descendant at the slash-separated name path, or null.
    static engine::GameObject* GetChild(const engine::Transform* transform, std::string_view subnode);
    /// Component T of the descendant at the name path, or null (also for a null root).
    template <typename T>
    static T* GetChild(const engine::Transform* transform, std::string_view subnode) {
        engine::GameObject* child = GetChild(transform, subnode);
        return child ? child->GetComponent<T>() : nullptr;
    }
    /// Component T of the descendant at the name path, or null (also for a null root).
    template <typename T>
    static T* GetChild(const engine::GameObject* go, std::string_view subnode) {
        return go ? GetChild<T>(&go->transform(), subnode) : nullptr;
    }
    /// Component T of the descendant at the name path. A panel's lookup of a part its template
    /// must have: when there is none (or no root) it logs `<owner>: no usable child at "<path>"`.
    template <typename T>
    static T* GetChildOrWarn(const engine::Transform* root, std::string_view path, std::string_view owner) {
        T* found = GetChild<T>(root, path);
        if (!found) WarnMissingChild(owner, "no usable child at", path);
        return found;
    }
    /// The scene object at the name path; when there is none it logs `<owner>: no child "<path>"`.
    static engine::GameObject* GetObjectOrWarn(const engine::Transform* root, std::string_view path,
                                               std::string_view owner);
    /// The same lookup from the parent: a sibling or a sibling's descendant; null for a root.
    static engine::GameObject* GetPeer(const engine::Transform* transform, std::string_view subnode);
    /// Destroys every child (deferred), last first; a null root does nothing.
    static void ClearChild(engine::Transform* transform);
    /// Puts the whole subtree, inactive objects included, on the named layer; an unknown name
    /// changes nothing and returns false.
    static bool SetLayer(engine::Transform* transform, std::string_view layerName);
    /// Puts the object and all its descendants, inactive included, on the named layer.
    static bool SetLayer(engine::GameObject* gameObj, std::string_view layerName);
    /// Destroys every T on the object, then adds a fresh T and returns it; null for a null object.
    template <typename T>
    static T* Add(engine::GameObject* go) {
        static_assert(!std::is_base_of_v<engine::Transform, T>, "a transform cannot be replaced");
        if (!go) return nullptr;
        for (T* old : go->GetComponents<T>()) go->scene().Destroy(old);
        return &go->AddComponent<T>();
    }

    /// Numeric conversions of a boxed value (integers, floating point, bool, text); an empty
    /// value is 0. Floating point rounds to nearest, halves to even; unparsable text throws
    /// std::invalid_argument and a value out of range std::out_of_range.
    static std::int32_t ToInt(const std::any& o);
    static std::uint32_t ToUint(const std::any& o);
    static float ToFloat(const std::any& o);
    static std::int64_t ToLong(const std::any& o);

    /// min <= target <= max, both ends included.
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    static bool Between(T target, T min, T max) {
        return min <= target && target <= max;
    }
    /// other - distance <= target <= other + distance.
    static bool Near(float target, float other, float distance) {
        return other - distance <= target && target <= other + distance;
    }

    /// The text with its first character lower-cased (ASCII); empty text as is.
    static std::string FirstCharToLower(std::string input);
    /// The text with its first character upper-cased (ASCII); empty text as is.
    static std::string FirstCharToUpper(std::string input);

    /// The first three parts of the text, split at splitChar, as floats; zero for empty text.
    /// Fewer than three parts or a part that is not a number throws std::invalid_argument.
    static engine::Vector3 ToVec3(std::string_view input, char splitChar);
    /// The same with integers.
    static engine::Vector3Int ToVec3Int(std::string_view input, char splitChar);
    /// Each component rounded to the nearest integer, halves to even.
    static engine::Vector3Int ToVec3Int(engine::Vector3 vector);
    /// x, y and z truncated to integers and joined with splitChar.
    static std::string ToIntStr(engine::Vector3 vector, char splitChar);
    /// x, y and z joined with splitChar.
    static std::string ToStr(engine::Vector3Int vector, char splitChar);
    /// Each part of the text split at splitChar converted to T; nothing for empty text. A part
    /// that does not convert throws std::invalid_argument.
    template <typename T>
    static std::optional<std::vector<T>> ToList(std::string_view o, char splitChar) {
        if (o.empty()) return std::nullopt;
        std::vector<T> out;
        for (std::string_view part : Split(o, splitChar)) out.push_back(FromText<T>(part, o));
        return out;
    }

    /// The parts of the text between splitChar characters (empty parts kept).
    static std::vector<std::string_view> Split(std::string_view text, char splitChar);

    /// One text value converted to T (surrounding spaces allowed for numbers); throws
    /// std::invalid_argument naming `whole` (the text it came from) when it does not convert.
    template <typename T>
    static T FromText(std::string_view part, std::string_view whole) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(part);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (part == "true" || part == "True") return true;
            if (part == "false" || part == "False") return false;
            throw std::invalid_argument("\"" + std::string(part) + "\" in \"" + std::string(whole) +
                                        "\" is not a bool");
        } else {
            static_assert(std::is_arithmetic_v<T>, "ToList converts to numbers, bools or texts");
            std::string_view s = Trim(part);
            if (!s.empty() && s.front() == '+') s.remove_prefix(1);
            T value{};
            auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), value);
            if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
                throw std::invalid_argument("\"" + std::string(part) + "\" in \"" + std::string(whole) +
                                            "\" is not a number of the expected type");
            }
            return value;
        }
    }

private:
    static std::string_view Trim(std::string_view s);
    static void WarnMissingChild(std::string_view owner, std::string_view what, std::string_view path);
};

}  // namespace NorkCore
