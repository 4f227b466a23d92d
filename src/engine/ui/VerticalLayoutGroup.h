#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

/// Lays its children out top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine::ui
