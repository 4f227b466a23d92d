#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

/// A configuration component a template carries: `typeName` names the affect it creates, as
/// registered (for example "GS2.CmdExecuterAffect" or "LinePatrolCmd").
class BaseConfigData : public engine::Component {
public:
    BaseConfigData() = default;
    explicit BaseConfigData(std::string type) : typeName(std::move(type)) {}

    std::string typeName;
};
