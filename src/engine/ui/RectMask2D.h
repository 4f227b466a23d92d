#pragma once
#include "engine/scene/Component.h"

namespace engine::ui {

/// Clips the drawing and the pointer hits of its descendants to its own rect.
class RectMask2D : public Component {
public:
    std::string_view TypeName() const override { return "RectMask2D"; }
};

/// A mask as templates name it; it clips to the rect like RectMask2D.
class Mask : public RectMask2D {
public:
    std::string_view TypeName() const override { return "Mask"; }
    /// Whether the masking graphic itself is drawn.
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
