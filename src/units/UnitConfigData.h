#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

/// Marks an object whose unit has been configured (`UnitAnalyze` adds it).
class UnitConfigData : public engine::Component {
public:
    std::string_view TypeName() const override { return "UnitConfigData"; }

    std::string uName;
};
