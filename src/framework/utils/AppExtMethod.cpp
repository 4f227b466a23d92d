#include "framework/utils/AppExtMethod.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/LayerMask.h"

namespace NorkCore {
namespace {

// Rounds to nearest, halves to even, and checks the range of the target type.
template <typename T>
T RoundChecked(double v) {
    // NaN needs its own test because each comparison with it is false, so the range check below
    // would let it through.
    if (std::isnan(v)) throw std::out_of_range("NaN does not convert to an integer");
    // The range is checked on the rounded value, so 2147483647.4 still fits a 32-bit int and -0.4
    // becomes 0 for an unsigned target. Under the default rounding mode 2.5 gives 2 and 3.5 gives
    // 4.
    const double r = std::nearbyint(v);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max())) {
        throw std::out_of_range("value " + std::to_string(v) + " is out of range");
    }
    return static_cast<T>(r);
}

// Widens the stored integer to 64 bits, checks it against T and only then narrows it, so a value
// that does not fit throws instead of wrapping.
template <typename T>
T ConvertInteger(const std::any& o) {
    if (!o.has_value()) return 0;
    auto fromSigned = [](long long v) -> T {
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                v > static_cast<long long>(std::numeric_limits<T>::max())) {
                throw std::out_of_range("value " + std::to_string(v) + " is out of range");
            }
        } else {
            // The sign is tested before the cast, since -1 as unsigned long long would turn into
            // the largest value of that type.
            if (v < 0 || static_cast<unsigned long long>(v) > std::numeric_limits<T>::max()) {
                throw std::out_of_range("value " + std::to_string(v) + " is out of range");
            }
        }
        return static_cast<T>(v);
    };
    auto fromUnsigned = [](unsigned long long v) -> T {
        if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) {
            throw std::out_of_range("value " + std::to_string(v) + " is out of range");
        }
        return static_cast<T>(v);
    };
    // A std::any only yields its exact stored type, so each integer type needs its own branch; a
    // type without one ends in the std::invalid_argument below.
    const std::type_info& t = o.type();
    if (t == typeid(bool)) return std::any_cast<bool>(o) ? 1 : 0;
    if (t == typeid(char)) return fromSigned(std::any_cast<char>(o));
    if (t == typeid(signed char)) return fromSigned(std::any_cast<signed char>(o));
    if (t == typeid(unsigned char)) return fromUnsigned(std::any_cast<unsigned char>(o));
    if (t == typeid(short)) return fromSigned(std::any_cast<short>(o));
    if (t == typeid(unsigned short)) return fromUnsigned(std::any_cast<unsigned short>(o));
    if (t == typeid(int)) return fromSigned(std::any_cast<int>(o));
    if (t == typeid(unsigned)) return fromUnsigned(std::any_cast<unsigned>(o));
    if (t == typeid(long)) return fromSigned(std::any_cast<long>(o));
    if (t == typeid(unsigned long)) return fromUnsigned(std::any_cast<unsigned long>(o));
    if (t == typeid(long long)) return fromSigned(std::any_cast<long long>(o));
    if (t == typeid(unsigned long long)) return fromUnsigned(std::any_cast<unsigned long long>(o));
    if (t == typeid(float)) return RoundChecked<T>(std::any_cast<float>(o));
    if (t == typeid(double)) return RoundChecked<T>(std::any_cast<double>(o));
    std::string_view text;
    if (t == typeid(std::string)) {
        // Casting to a reference keeps the view on the string inside o; a cast by value would
        // leave it pointing into a destroyed temporary.
        text = std::any_cast<const std::string&>(o);
    } else if (t == typeid(std::string_view)) {
        text = std::any_cast<std::string_view>(o);
    } else if (t == typeid(const char*)) {
        text = std::any_cast<const char*>(o);
    } else {
        throw std::invalid_argument(std::string("a value of type ") + t.name() +
                                    " does not convert to a number");
    }
    // Text has to parse completely as T and is not rounded: the text "2.5" throws for an integer
    // target, while the double 2.5 gives 2.
    return AppExtMethod::FromText<T>(text, text);
}

double ConvertReal(const std::any& o) {
    if (!o.has_value()) return 0.0;
    const std::type_info& t = o.type();
    if (t == typeid(float)) return std::any_cast<float>(o);
    if (t == typeid(double)) return std::any_cast<double>(o);
    if (t == typeid(std::string) || t == typeid(std::string_view) || t == typeid(const char*)) {
        std::string_view text =
            t == typeid(std::string)        ? std::string_view(std::any_cast<const std::string&>(o))
            : t == typeid(std::string_view) ? std::any_cast<std::string_view>(o)
                                            : std::string_view(std::any_cast<const char*>(o));
        return AppExtMethod::FromText<double>(text, text);
    }
    // Integers and bools pass through long long, so an unsigned value above the long long maximum
    // throws std::out_of_range here.
    return static_cast<double>(ConvertInteger<long long>(o));
}

}  // namespace

engine::GameObject* AppExtMethod::GetChild(const engine::Transform* transform, std::string_view subnode) {
    if (!transform) return nullptr;
    engine::Transform* found = transform->Find(subnode);
    return found ? &found->gameObject() : nullptr;
}

engine::GameObject* AppExtMethod::GetObjectOrWarn(const engine::Transform* root, std::string_view path,
                                                  std::string_view owner) {
    engine::GameObject* found = GetChild(root, path);
    if (!found) WarnMissingChild(owner, "no child", path);
    return found;
}

void AppExtMethod::WarnMissingChild(std::string_view owner, std::string_view what, std::string_view path) {
    engine::Log::Warning("{}: {} \"{}\"", owner, what, path);
}

// The path is resolved from the parent, so it has to be written relative to the parent and not to
// the given transform.
engine::GameObject* AppExtMethod::GetPeer(const engine::Transform* transform, std::string_view subnode) {
    if (!transform || !transform->parent()) return nullptr;
    return GetChild(transform->parent(), subnode);
}

void AppExtMethod::ClearChild(engine::Transform* transform) {
    if (!transform) return;
    // Iterates over a copy, so changes to the live child list cannot disturb the loop.
    const std::vector<engine::Transform*> children = transform->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->gameObject().scene().Destroy(&(*it)->gameObject());
    }
}

bool AppExtMethod::SetLayer(engine::Transform* transform, std::string_view layerName) {
    if (!transform) return false;
    // The name is resolved before any object is touched, so an unknown layer leaves the whole
    // subtree as it was.
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) return false;
    // An explicit stack replaces recursion, so a deep hierarchy does not use up the call stack.
    // Each popped transform gets the layer and then queues its children.
    std::vector<engine::Transform*> stack{transform};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().SetLayer(layer);
        for (engine::Transform* child : t->children()) stack.push_back(child);
    }
    return true;
}

bool AppExtMethod::SetLayer(engine::GameObject* gameObj, std::string_view layerName) {
    return gameObj ? SetLayer(&gameObj->transform(), layerName) : false;
}

std::int32_t AppExtMethod::ToInt(const std::any& o) {
    return ConvertInteger<std::int32_t>(o);
}
std::uint32_t AppExtMethod::ToUint(const std::any& o) {
    return ConvertInteger<std::uint32_t>(o);
}
std::int64_t AppExtMethod::ToLong(const std::any& o) {
    return ConvertInteger<std::int64_t>(o);
}
float AppExtMethod::ToFloat(const std::any& o) {
    return static_cast<float>(ConvertReal(o));
}

std::string AppExtMethod::FirstCharToLower(std::string input) {
    // The cast to unsigned char is required because std::tolower is undefined for negative char
    // values other than EOF. Only the first byte changes, so the rest of the text stays as it is.
    if (!input.empty()) input[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(input[0])));
    return input;
}

std::string AppExtMethod::FirstCharToUpper(std::string input) {
    if (!input.empty()) input[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(input[0])));
    return input;
}

// Returns views into the given text, so its characters must outlive the result. There is always at
// least one part: "1,,2" gives "1", "" and "2", a trailing separator adds an empty last part, and
// empty text gives one empty part.
std::vector<std::string_view> AppExtMethod::Split(std::string_view text, char splitChar) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t pos = text.find(splitChar, start);
        if (pos == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// Narrows the view from both ends without copying. The empty test comes first in each loop, so
// text made only of white space shrinks to an empty view and front or back is not read on it.
std::string_view AppExtMethod::Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

engine::Vector3 AppExtMethod::ToVec3(std::string_view input, char splitChar) {
    // Empty text must be caught before Split, which would return one empty part and lead to the
    // exception below.
    if (input.empty()) return engine::Vector3::zero();
    auto parts = Split(input, splitChar);
    if (parts.size() < 3) {
        throw std::invalid_argument("\"" + std::string(input) + "\" has fewer than three parts");
    }
    // Parts after the third are ignored, so "1,2,3,4" gives (1, 2, 3). The whole input goes along
    // so that the error message can quote it.
    return {FromText<float>(parts[0], input), FromText<float>(parts[1], input),
            FromText<float>(parts[2], input)};
}

engine::Vector3Int AppExtMethod::ToVec3Int(std::string_view input, char splitChar) {
    if (input.empty()) return {};
    auto parts = Split(input, splitChar);
    if (parts.size() < 3) {
        throw std::invalid_argument("\"" + std::string(input) + "\" has fewer than three parts");
    }
    // Parsing as int rejects fractions: "1.5,2,3" throws instead of being rounded.
    return {FromText<int>(parts[0], input), FromText<int>(parts[1], input), FromText<int>(parts[2], input)};
}

// A NaN component or one outside the int range throws std::out_of_range from RoundChecked.
engine::Vector3Int AppExtMethod::ToVec3Int(engine::Vector3 vector) {
    return {RoundChecked<int>(vector.x), RoundChecked<int>(vector.y), RoundChecked<int>(vector.z)};
}

// The casts cut toward zero, unlike the rounding in ToVec3Int: (1.9, -1.9, 0.5) with ',' gives
// "1,-1,0", where ToVec3Int gives (2, -2, 0).
std::string AppExtMethod::ToIntStr(engine::Vector3 vector, char splitChar) {
    const std::string sep(1, splitChar);
    return std::to_string(static_cast<int>(vector.x)) + sep + std::to_string(static_cast<int>(vector.y)) +
           sep + std::to_string(static_cast<int>(vector.z));
}

std::string AppExtMethod::ToStr(engine::Vector3Int vector, char splitChar) {
    const std::string sep(1, splitChar);
    return std::to_string(vector.x) + sep + std::to_string(vector.y) + sep + std::to_string(vector.z);
}

}  // namespace NorkCore
