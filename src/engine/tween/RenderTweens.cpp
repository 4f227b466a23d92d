/*
 * Builds tweens whose getter and setter reach a material property or a camera's view size. The
 * closures hold a checked reference and test it on each call: when the object is gone, the getter
 * returns a neutral value and the setter does nothing. Component tweens are also linked to their
 * component, while the shared-material one has only a target.
 */
#include "engine/tween/RenderTweens.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"

namespace engine {

TweenPtr DOColor(const std::shared_ptr<Material>& material, Color end, std::string_view property,
                 float duration) {
    // A weak pointer, so that a running tween does not keep the material alive.
    std::weak_ptr<Material> weak = material;
    // Copied because the closures outlive this call and the caller's view may not.
    std::string name(property);
    auto t = Tweener<Color>::Create(
        [weak, name] {
            auto m = weak.lock();
            return m ? m->GetColor(name) : Color::clear();
        },
        [weak, name](const Color& c) {
            if (auto m = weak.lock()) m->SetColor(name, c);
        },
        end, duration);
    t->SetTarget(material.get());
    return t;
}

TweenPtr DOColor(RendererComponent& renderer, Color end, std::string_view property, float duration) {
    Ref<RendererComponent> r(&renderer);
    std::string name(property);
    // The target is the material returned now, whereas the closures ask the renderer for its
    // material again on each read and write.
    Material* target = &renderer.material();
    return Tweener<Color>::Create([r, name] { return r ? r->material().GetColor(name) : Color::clear(); },
                                  [r, name](const Color& c) {
                                      if (r) r->material().SetColor(name, c);
                                  },
                                  end, duration)
        ->SetTarget(target)
        ->SetLink(&renderer);
}

TweenPtr DOFloat(RendererComponent& renderer, float end, std::string_view property, float duration) {
    Ref<RendererComponent> r(&renderer);
    std::string name(property);
    // Fetched once for the target only, as in the colour version.
    Material* target = &renderer.material();
    return Tweener<float>::Create([r, name] { return r ? r->material().GetFloat(name) : 0.0f; },
                                  [r, name](const float& v) {
                                      if (r) r->material().SetFloat(name, v);
                                  },
                                  end, duration)
        ->SetTarget(target)
        ->SetLink(&renderer);
}

TweenPtr DOOrthoSize(Camera& camera, float end, float duration) {
    Ref<Camera> r(&camera);
    // The size is a plain field of the camera, so no property name is needed.
    return Tweener<float>::Create([r] { return r ? r->orthographicSize : 0.0f; },
                                  [r](const float& v) {
                                      if (r) r->orthographicSize = v;
                                  },
                                  end, duration)
        ->SetTarget(&camera)
        ->SetLink(&camera);
}

}  // namespace engine
