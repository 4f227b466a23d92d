#pragma once
#include <string_view>

#include "engine/scene/Component.h"

/// Placed on a template, turns its object into a unit when the object is created: adds the
/// rigid-body mover's and the bite command's configurations, a `Unit`, and one affect for each
/// configuration on the object, in component order (the template's own first).
class UnitAnalyze : public engine::Component {
public:
    std::string_view TypeName() const override { return "UnitAnalyze"; }
    void Awake() override;
};
