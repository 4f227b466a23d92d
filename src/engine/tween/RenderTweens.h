#pragma once
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Camera;
class Material;
class RendererComponent;

// Tweens of materials and cameras.

/// A named colour property (such as "_MainColor") of a shared material to `end`; the tween ends
/// quietly once nothing else holds the material. Target: the material.
TweenPtr DOColor(const std::shared_ptr<Material>& material, Color end, std::string_view property,
                 float duration);
/// A named colour property of a renderer's own material; ends with the renderer. Target: the
/// renderer's material.
TweenPtr DOColor(RendererComponent& renderer, Color end, std::string_view property, float duration);
/// A named number property of a renderer's own material.
TweenPtr DOFloat(RendererComponent& renderer, float end, std::string_view property, float duration);
/// The orthographic view size of a camera to `end`. Target: the camera.
TweenPtr DOOrthoSize(Camera& camera, float end, float duration);

}  // namespace engine
