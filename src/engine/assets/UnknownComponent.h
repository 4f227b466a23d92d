#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

/// Stands in for a template component whose type is not registered (yet): it keeps the type
/// name and the raw fields so they can be inspected, and does nothing else.
class UnknownComponent : public Component {
public:
    UnknownComponent(std::string type, nlohmann::json fields)
        : _type(std::move(type)), _fields(std::move(fields)) {}

    std::string_view TypeName() const override { return _type; }
    const nlohmann::json& fields() const { return _fields; }

private:
    std::string _type;
    nlohmann::json _fields;
};

}  // namespace engine
