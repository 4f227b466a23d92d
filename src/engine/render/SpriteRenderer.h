#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class Texture;

/// A textured quad in the object's x-y plane (facing -z), `size` world units large, tinted by
/// `color`; drawn alpha-blended and unlit.
class SpriteRenderer : public RendererComponent {
public:
    std::string_view TypeName() const override { return "SpriteRenderer"; }

    std::shared_ptr<Texture> sprite;
    Color color = Color::white();
    Vector2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    /// Always face the camera instead of following the object's rotation.
    bool billboard = false;

    Bounds bounds() const override;
};

}  // namespace engine
