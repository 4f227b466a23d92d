#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

/// Lays its children out left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace engine::ui
