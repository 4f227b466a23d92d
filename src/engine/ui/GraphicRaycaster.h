#pragma once
#include "engine/scene/Component.h"

namespace engine::ui {

/// Makes the graphics of its canvas (and of nested canvases that do not override sorting)
/// targets of pointer raycasts. An overriding canvas without one of its own lets the pointer
/// through to whatever lies below.
class GraphicRaycaster : public Component {
public:
    std::string_view TypeName() const override { return "GraphicRaycaster"; }
};

}  // namespace engine::ui
